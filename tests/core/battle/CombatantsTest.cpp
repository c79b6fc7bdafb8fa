// The role and the monster: hit points, damage through role buffs, their templates and clips.

#include "core/battle/BattleTestSupport.h"

#include "config/ConfigData/Conf_Role.h"
#include "config/ResourcesPath.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/battle/RoleBuffGetDamageData.h"
#include "core/battle/StaticMonster.h"
#include "core/effect/buff/BaseRoleBuff.h"
#include "engine/device/Haptics.h"
#include "engine/scene/Templates.h"

namespace {

using S = BattleStateEnum;

// A role buff that resists a fixed part of every hit.
class ResistBuff final : public BaseRoleBuff {
public:
    // The source may be null, which marks a buff that belongs to no effect.
    ResistBuff(BaseEffect* source, int resist) : BaseRoleBuff(source), _resist(resist) {}
    std::string_view ClassName() const override { return "ResistBuff"; }
    RoleBuffGetDamageData HandleGetDamage(RoleBuffGetDamageData data) override {
        // Adds to what is already there, so several buffs of this kind sum up instead of replacing
        // each other.
        data.ResistInjury += _resist;
        return data;
    }

private:
    int _resist;
};

// Counts into a variable of the test through a reference, so it has to be taken out of Haptics
// before that variable goes away.
class CountingVibrator final : public engine::IVibrator {
public:
    explicit CountingVibrator(int& count) : _count(count) {}
    std::string_view Name() const override { return "counting"; }
    bool Vibrate(int, int) override {
        ++_count;
        return true;
    }

private:
    int& _count;
};

class CombatantsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Choices().autoSpin = false;
        Choices().useItems = false;
    }
    void StartQuietBattle() {
        // Attack 0 keeps the role's hit points under the test's control. The boss is second, so a
        // single kill brings it up.
        InstallTable<ConfigData::Conf_Monster>(
            R"([{"m_id":1,"m_atk":0,"m_hp":100,"m_isBoss":false,"m_prefabName":"Slime"},
                {"m_id":2,"m_atk":0,"m_hp":100,"m_isBoss":true,"m_prefabName":"GoblinKing"},
                {"m_id":3,"m_atk":0,"m_hp":100,"m_isBoss":false,"m_prefabName":"Bat"}])");
        StartBattle();
        ASSERT_TRUE(RunUntilState(S::RoleRound));
    }
    Role& TheRole() { return *Battle().Role(); }
};

// One hit on the role: the state before it, the damage and resistance, and what should be left.
// The field damageEvent says whether RoleGetDamageEve is expected, which is separate from whether
// the role counts as dead.
struct RoleHit {
    std::int64_t hp;
    int damage;
    int resist;
    std::int64_t hpAfter;
    bool damageEvent;
    bool dies;
};

class RoleHitTest : public CombatantsTest, public ::testing::WithParamInterface<RoleHit> {};

TEST_P(RoleHitTest, DamagePassesTheBuffsAndClampsAtZero) {
    const RoleHit hit = GetParam();
    StartQuietBattle();
    RoleData& data = *TheRole().Data();
    // Sets the starting value directly, so the cases do not depend on the role's maximum at level
    // 1.
    data.SetHp(hit.hp);
    if (hit.resist > 0) data.AddBuff(std::make_unique<ResistBuff>(nullptr, hit.resist));
    int events = 0;
    std::int32_t eventDamage = -1;
    auto onHit = [&](const RoleGetDamageEve* e) {
        ++events;
        eventDamage = e->Damage();
    };
    Orvel::Event::EventManager::AddListener<RoleGetDamageEve>(this, onHit);
    // The hit is worked out inside the call, so the listener can be removed right after it without
    // stepping a frame.
    TheRole().GetDamage(hit.damage, Battle().Monster());
    Orvel::Event::EventManager::RemoveListener<RoleGetDamageEve>(this, onHit);
    EXPECT_EQ(data.Hp(), hit.hpAfter);
    EXPECT_EQ(events, hit.damageEvent ? 1 : 0);
    if (hit.damageEvent) {
        // The event carries the damage left after the buffs. A hit of 10 against a resistance of 4
        // reports 6 and takes 30 down to 24.
        EXPECT_EQ(eventDamage, hit.damage - hit.resist);
    }
    EXPECT_EQ(TheRole().IsDie(), hit.dies);
}

// In the second case the resistance of 15 exceeds the damage of 10. The surplus of 5 does not
// heal, so the role stays at 30 and no event is raised.
INSTANTIATE_TEST_SUITE_P(Hits, RoleHitTest,
                         ::testing::Values(RoleHit{30, 10, 0, 20, true, false},   // plain hit
                                           RoleHit{30, 10, 15, 30, false, false}, // fully resisted
                                           RoleHit{30, 10, 4, 24, true, false},   // partly resisted
                                           RoleHit{30, 30, 0, 0, true, true},     // exactly the HP kills
                                           RoleHit{30, 29, 0, 1, true, false},
                                           RoleHit{0, 0, 0, 0, false, true}));    // a hit at 0 HP is death again

TEST_F(CombatantsTest, MonsterHpNeverGoesBelowZeroAndOnlyALivingMonsterShowsANumber) {
    StartQuietBattle();
    Monster& monster = *Battle().Monster();
    monster.GetDamage(40);
    EXPECT_EQ(monster.Data()->Hp(), 60);
    EXPECT_EQ(monster.LossHpText(), "-40");
    monster.GetDamage(60);
    EXPECT_EQ(monster.Data()->Hp(), 0);
    EXPECT_TRUE(monster.IsDie());
    monster.GetDamage(25);
    EXPECT_EQ(monster.Data()->Hp(), 0);
    // The text is still the one from the hit of 60. The hit of 25 met a monster at 0, so it
    // changed neither the hit points nor the number.
    EXPECT_EQ(monster.LossHpText(), "-60");
    monster.Resurrection();
    EXPECT_FALSE(monster.IsDie());
    EXPECT_EQ(monster.Data()->Hp(), 100);
}

TEST_F(CombatantsTest, LevelUpRefillsHpEvenFromZeroAndBuffsGoBySource) {
    StartQuietBattle();
    RoleData& data = *TheRole().Data();
    const int maxAtOne = data.MaxHp();
    // A negative value is stored as 0, which also gives the level-up below the hardest starting
    // point for its refill.
    data.SetHp(-5);
    EXPECT_EQ(data.Hp(), 0);
    data.Upgrade();
    EXPECT_EQ(data.Lv(), 2);
    EXPECT_EQ(data.MaxHp(), ConfRoleLvDataCache::GetMaxHpByRoleLv(1, 2));
    EXPECT_GT(data.MaxHp(), maxAtOne);
    EXPECT_EQ(data.Hp(), data.MaxHp());

    // Removal by source: only the effect's identity matters.
    BaseProps props(101);
    // The pointer is owned by the prop, so props has to outlive the buffs that are compared with
    // it.
    BaseEffect* source = props.EffectListReadOnly().front().get();
    data.AddBuff(std::make_unique<ResistBuff>(source, 1));
    data.AddBuff(std::make_unique<ResistBuff>(nullptr, 2));
    data.AddBuff(std::make_unique<ResistBuff>(source, 3));
    // The first and third buffs share the source and go together. The one with a null source
    // matches no effect and stays.
    EXPECT_EQ(data.RemoveBuffsBySource(*source), 2);
    ASSERT_EQ(data.BuffList().size(), 1u);
    EXPECT_EQ(data.BuffList().front()->EffectSource(), nullptr);
}

TEST_F(CombatantsTest, ASavedHpAboveTheMaximumComesBackAsTheMaximum) {
    StartQuietBattle();
    Core::Archive::ActorArchive saved;
    saved._lv = 2;
    // This is the largest 32-bit signed value, so any arithmetic on it before the clamp could
    // overflow.
    saved._hp = 2147483647;
    Battle().Role()->ApplyArchive(saved);
    EXPECT_EQ(Battle().Role()->Data()->Hp(), ConfRoleLvDataCache::GetMaxHpByRoleLv(1, 2));
    Battle().Monster()->ApplyArchive(saved);
    // The monster's limit comes from its table row, so the saved level of 2 does not change it.
    EXPECT_EQ(Battle().Monster()->Data()->Hp(), 100);
    // A value below the maximum has to come back unchanged, which shows that loading limits the
    // hit points and does not simply refill them.
    saved._hp = 7;
    Battle().Monster()->ApplyArchive(saved);
    EXPECT_EQ(Battle().Monster()->Data()->Hp(), 7);
}

TEST_F(CombatantsTest, RolesKillingBlowOnABossVibratesOnOrdinaryMonstersNot) {
    int vibrations = 0;
    engine::Haptics::SetVibrator(std::make_unique<CountingVibrator>(vibrations));
    StartQuietBattle();
    TheRole().Attack(99);  // does not kill the ordinary first monster
    // Attack only starts the blow and the damage lands some frames later, so the test waits for
    // 100 - 99 = 1 hit point.
    ASSERT_TRUE(RunUntil([this] { return TheRole().CurrentAttackDamage() == 99 && Battle().Monster()->Data()->Hp() == 1; }));
    // The last point is taken by damage that names no role, which brings up the boss without a
    // killing blow by the role.
    Battle().MonsterGetDamage(1'000'000);
    ASSERT_TRUE(RunUntil([this] { return Entered(S::RoleRound) == 2; }));
    ASSERT_TRUE(Battle().Monster()->Data()->IsBoss());
    TheRole().Attack(100);
    ASSERT_TRUE(RunUntil([this] { return Battle().Monster()->Data()->Hp() == 0; }));
    // The vibrator refers to the local counter, so it is removed before the test ends. The
    // expected total of 1 covers the whole test, so the ordinary monster added nothing.
    engine::Haptics::SetVibrator(nullptr);
    EXPECT_EQ(vibrations, 1);
}

TEST_F(CombatantsTest, EveryShippedTemplateBuildsWithItsBodyAndComeInTime) {
    // No table is installed and no battle is started, so the loops run over the shipped rows and a
    // newly added monster or role is checked as well.
    const auto* monsters = ConfigData::TablestoreSingle<ConfigData::Conf_Monster>::ins();
    const auto* roles = ConfigData::TablestoreSingle<ConfigData::Conf_Role>::ins();
    ASSERT_TRUE(monsters && roles);
    for (const auto& row : monsters->DataList()) {
        std::string error;
        const std::string path = std::string(ResourcesPath::MonsterPrefab) + "/" + row.prefabName();
        engine::Node* node = engine::Templates::Instantiate(path, nullptr, &error);
        ASSERT_TRUE(node) << error;
        auto* monster = node->GetComponent<StaticMonster>();
        ASSERT_TRUE(monster) << path;
        EXPECT_TRUE(node->Find("Anim/Body")) << path;
        // The come-in clip's length plus its screen shake's fade times.
        EXPECT_FLOAT_EQ(monster->ComeInAnimTime(), row.isBoss() ? 1.6f + 0.1f + 0.5f : 1.0f + 0.05f + 0.2f) << path;
        engine::Node::Destroy(*node);
    }
    for (const auto& row : roles->DataList()) {
        std::string error;
        engine::Node* node =
            engine::Templates::Instantiate(std::string(ResourcesPath::RolePrefab) + "/" + row.prefabName(), nullptr, &error);
        ASSERT_TRUE(node) << error;
        EXPECT_TRUE(node->GetComponent<Role>());
        EXPECT_TRUE(node->Find("Body"));
        EXPECT_TRUE(node->Find("Head"));
        engine::Node::Destroy(*node);
    }
    // One frame lets the removal of the destroyed nodes complete before the fixture is taken down.
    Runtime().StepHeadless();
}

TEST_F(CombatantsTest, MonsterAttackDeliversOneHitAndOneEndThroughItsClipEvents) {
    InstallTable<ConfigData::Conf_Monster>(
        R"([{"m_id":1,"m_atk":3,"m_hp":100000,"m_isBoss":false,"m_prefabName":"Slime"},
            {"m_id":2,"m_atk":3,"m_hp":100000,"m_isBoss":true,"m_prefabName":"GoblinKing"},
            {"m_id":3,"m_atk":3,"m_hp":100000,"m_isBoss":false,"m_prefabName":"Bat"}])");
    StartBattle();
    ASSERT_TRUE(RunUntilState(S::RoleRound));
    ASSERT_TRUE(RunUntilEffectsIdle());
    // Taken before the spin, once the queue is idle, so that the difference at the end is the
    // monster's hit alone.
    const std::int64_t hp = TheRole().Data()->Hp();
    int hits = 0;
    auto onHit = [&hits](const RoleGetDamageEve*) { ++hits; };
    Orvel::Event::EventManager::AddListener<RoleGetDamageEve>(this, onHit);
    Spin();
    ASSERT_TRUE(RunUntilState(S::MonsterAttack));
    // Entering MonsterAttack only starts the clip. The damage comes from an event inside it, so no
    // hit may have landed yet.
    EXPECT_EQ(hits, 0);
    ASSERT_TRUE(RunUntilState(S::MonsterRoundEnd));
    Orvel::Event::EventManager::RemoveListener<RoleGetDamageEve>(this, onHit);
    // A second hit event in the clip would show here as 2, and also as a loss of 6 instead of 3
    // below.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(TheRole().Data()->Hp(), hp - 3);
}

}  // namespace
