/*
 * Checks how a buff on the role filters damage from the monster, and how such a buff is saved and
 * rebuilt. A shield buff is tied to a source effect, and the owner of that effect, a rune on the
 * machine or a held prop, is what a resisted fatal hit uses up. The tests strike the role directly
 * through GetDamage() and then look at its HP, the prop list and the platform. The last test goes
 * the other way, from an item's effect through the queue to the monster.
 */
#include <gtest/gtest.h>

#include "core/effect/HeldBattleFixture.h"
#include "core/effect/ProbeEffect.h"
#include "core/effect/buff/ResistFatalInjuryRoleBuff.h"
#include "core/effect/buff/RoleBuffFactory.h"
#include "framework/event/Events.h"

namespace {

using Orvel::Event::EventManager;

class RoleBuffTest : public HeldBattleTest {
protected:
    void SetUp() override {
        HeldBattleTest::SetUp();
        // Must follow the base SetUp(), which installs an empty item table; the props built below
        // need row 70.
        InstallTable<ConfigData::Conf_Item>(R"([{"m_id":70}])");
        InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10}])");
    }
    // A held prop whose (probe) effect is the shield's source.
    std::shared_ptr<ProbeEffect> HeldPropEffect(std::shared_ptr<BaseProps>& props, int effectId) {
        props = std::make_shared<BaseProps>(70);
        auto effect = ProbeEffect::Make(effectId, journal);
        // This link makes the prop the source's owner, so the prop is what the shield spends and
        // what its archive names.
        effect->SetProps(props.get());
        Battle().ObtainProps(props);
        return effect;
    }
    std::vector<std::string> journal;
};

TEST_F(RoleBuffTest, AFatalHitIsResistedAndSpendsTheShieldingProp) {
    std::shared_ptr<BaseProps> props;
    const auto source = HeldPropEffect(props, 980);
    RoleState().AddBuff(std::make_unique<ResistFatalInjuryRoleBuff>(source.get()));
    std::vector<BaseProps*> spent;
    EventManager::AddListener<UsedPropEve>(this, [&spent](const UsedPropEve* e) { spent.push_back(e->Props()); });

    Battle().Role()->GetDamage(40, Battle().Monster());
    EXPECT_EQ(RoleState().Hp(), kRoleHp - 40);
    EXPECT_TRUE(spent.empty());

    // 60 damage against the 60 HP left is exactly fatal, so the whole hit is cancelled and HP
    // stays at 60.
    Battle().Role()->GetDamage(60, Battle().Monster());
    EXPECT_EQ(RoleState().Hp(), kRoleHp - 40);
    EXPECT_EQ(spent, std::vector<BaseProps*>{props.get()});
    EXPECT_TRUE(Battle().PropsList().empty());
}

TEST_F(RoleBuffTest, AFatalHitSpendsAShieldingRuneAndASecondShieldSeesNoDamage) {
    auto rune = PlaceRune(1, {2, 2});
    ASSERT_TRUE(RunQueue());
    auto first = ProbeEffect::Make(980, journal);
    first->SetRune(rune.get());
    std::shared_ptr<BaseProps> props;
    const auto second = HeldPropEffect(props, 981);
    // The order of adding matters: the first shield meets the 500 damage and gives up its rune
    // before the second is asked.
    RoleState().AddBuff(std::make_unique<ResistFatalInjuryRoleBuff>(first.get()));
    RoleState().AddBuff(std::make_unique<ResistFatalInjuryRoleBuff>(second.get()));

    Battle().Role()->GetDamage(500, Battle().Monster());
    EXPECT_EQ(RoleState().Hp(), kRoleHp);
    EXPECT_EQ(Platform().ItemByUid(rune->Uid()), nullptr);
    // The second shield let the (already resisted) hit through untouched and is still held.
    EXPECT_EQ(Battle().PropsList().size(), 1u);
}

TEST_F(RoleBuffTest, RoleBuffsAreSavedWithTheirSourceAndRebuiltByName) {
    std::shared_ptr<BaseProps> props;
    const auto source = HeldPropEffect(props, 980);
    ResistFatalInjuryRoleBuff buff(source.get());
    const Core::Archive::BuffArchive archive = buff.CreateArchive();
    EXPECT_EQ(archive._id, "ResistFatalInjuryRoleBuff");
    EXPECT_EQ(archive._effect, 980);
    EXPECT_EQ(archive._effectSourceProps, props->Uid());
    EXPECT_EQ(archive._effectSourceRune, 0);
    EXPECT_FALSE(archive._intPar.has_value());
    EXPECT_FALSE(archive._longPar.has_value());

    const auto rebuilt = RoleBuffFactory::GetBuff(archive._id, source.get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->CreateArchive(), archive);
    // AddDamageBuff is a rune buff that the role factory does not know; such a name gives null and
    // one logged error.
    EXPECT_EQ(RoleBuffFactory::GetBuff("AddDamageBuff", nullptr), nullptr);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "AddDamageBuff"), 1);
}

// Effect damage reaches the monster through the battle as a 64-bit value.
TEST_F(RoleBuffTest, EffectDamageHitsTheCurrentMonster) {
    InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":1,"m_effectType":14,"m_triggerType":6,"m_paramDataList":[250]}])");
    InstallTable<ConfigData::Conf_Item>(R"([{"m_id":71,"m_effectList":[1]}])");
    std::vector<long long> hits;
    EventManager::AddListener<MonsterGetDamageEve>(this, [&hits](const MonsterGetDamageEve* e) {
        hits.push_back(e->Damage());
        EXPECT_EQ(e->Role(), nullptr);
    });
    BaseProps item(71);
    item.OnAfterRoleAttack();
    // The queue has to run before the checks; the effect's parameter 250 then takes the monster
    // from 1000 to 750.
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(hits, std::vector<long long>{250});
    EXPECT_EQ(MonsterHp(), kMonsterHp - 250);
}

}  // namespace
