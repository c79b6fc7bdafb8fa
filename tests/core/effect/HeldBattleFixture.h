#pragma once
// A battle that has been built but holds before its first state: role and monster exist (from
// two tiny templates written into the test's asset folder), the battle listens to props, and
// StatePause keeps the state machine from placing runes or saving. Effects can then hurt the
// monster and the role's buffs can filter real hits.

#include <filesystem>
#include <fstream>

#include "config/ConfMonsterDataCache.h"
#include "config/ConfRoleLvDataCache.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_Role.h"
#include "config/ConfigData/Conf_RoleLv.h"
#include "core/battle/BattleComponents.h"
#include "core/battle/BattleManager.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/battle/RoleData.h"
#include "core/effect/EffectTestFixture.h"
#include "engine/scene/ComponentRegistry.h"

class HeldBattleTest : public EffectTest {
protected:
    static constexpr int kRoleHp = 100;
    static constexpr int kMonsterHp = 1000;

    void SetUp() override {
        EffectTest::SetUp();
        WriteAsset("Prefabs/Role/TestRole.json", R"({"name":"TestRole","components":[{"type":"Role"}]})");
        WriteAsset("Prefabs/Monster/TestMonster.json", R"({"name":"TestMonster","components":[{"type":"Monster"}]})");
        InstallTable<ConfigData::Conf_Role>(R"([{"m_id":1,"m_prefabName":"TestRole"}])");
        // The role's last level row is its growth row.
        InstallTable<ConfigData::Conf_RoleLv>(R"([{"m_id":1,"m_roleId":1,"m_lv":1,"m_maxHp":100},
                                                  {"m_id":2,"m_roleId":1,"m_lv":2,"m_maxHp":10}])");
        // The last monster row is the growth row for monsters past the list.
        InstallTable<ConfigData::Conf_Monster>(R"([{"m_id":1,"m_hp":1000,"m_atk":5,"m_prefabName":"TestMonster"},
                                                   {"m_id":2,"m_hp":1,"m_atk":1,"m_prefabName":"TestMonster"}])");
        InstallTable<ConfigData::Conf_Item>("[]");
        RegisterBattleComponents(engine::ComponentRegistry::Default());

        _battle = &engine::Node::Create("Battle").AddComponent<BattleManager>();
        _battle->SetStatePause(true);
        _battle->RegisterRoleParent(engine::Node::Create("RoleParent"));
        _battle->RegisterMonsterParent(engine::Node::Create("MonsterParent"));
        ASSERT_NE(_battle->Role(), nullptr);
        ASSERT_NE(_battle->Monster(), nullptr);
        ASSERT_EQ(_battle->Role()->Data()->Hp(), kRoleHp);
    }

    void TearDown() override {
        EffectTest::TearDown();
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = _emptyAssets.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    BattleManager& Battle() const { return *_battle; }
    RoleData& RoleState() const { return *_battle->Role()->Data(); }
    std::int64_t MonsterHp() const { return _battle->Monster()->Data()->Hp(); }

private:
    BattleManager* _battle = nullptr;
};
