// The special variants: the factory builds each look, each look asks the battle's presentation
// for its own projectile or burst, and the rules and timing stay those of the base class.

#include <gtest/gtest.h>

#include <typeinfo>

#include "core/battle/HeadlessBattlePresentation.h"
#include "core/effect/EffectFactory.h"
#include "core/effect/EffectFamilyFixture.h"
#include "core/effect/themed/AtomicBombEffect.h"
#include "core/effect/themed/CorvinEffect.h"
#include "core/effect/themed/GasTankEffect.h"
#include "core/effect/themed/HenEffect.h"
#include "core/effect/themed/MachineGunEffect.h"
#include "core/effect/themed/MissileEffect.h"
#include "core/effect/themed/PistolEffect.h"
#include "core/effect/themed/RifleEffect.h"
#include "core/effect/themed/VRGlassesEffect.h"
#include "core/effect/themed/WaterGunEffect.h"

namespace {

// The headless waits, with every special routine written down as it is asked for.
class RecordingPresentation final : public IBattlePresentation {
public:
    // The plain routines go straight to the headless presentation and leave no note, so the
    // recorded list holds just the calls that tell one look from another.
    engine::Routine RuneTrigger(const BaseRune& rune, float time) override { return _waits.RuneTrigger(rune, time); }
    engine::Routine RuneDrop(const BaseRune& rune, float time) override { return _waits.RuneDrop(rune, time); }
    engine::Routine RuneReplace(const BaseRune& rune, const BaseRune* oldRune, float time) override {
        return _waits.RuneReplace(rune, oldRune, time);
    }
    engine::Routine RuneDisappear(const BaseRune& rune, float time) override { return _waits.RuneDisappear(rune, time); }
    void RuneRemoved(RuneCell) override {}
    engine::Routine RuneMove(const BaseRune& rune, const BaseRune& target, float time) override { return _waits.RuneMove(rune, target, time); }
    engine::Routine PropsTrigger(const BaseProps& props, float time) override { return _waits.PropsTrigger(props, time); }
    // Nothing is returned to wait for, so the note is the one trace that the ordinary projectile
    // was used. Its order among the other notes shows whether a burst came before it.
    void LaunchProjectile(PresentationSource) override { calls.push_back("Projectile"); }
    engine::Routine RuneSelected(const BaseRune& rune, int count, bool audio) override { return _waits.RuneSelected(rune, count, audio); }
    engine::Routine RuneReplaceSelect(const BaseRune& rune, int index, float time) override {
        return _waits.RuneReplaceSelect(rune, index, time);
    }
    engine::Routine RuneMoveAway(const BaseRune& rune, const BaseRune& target, float time) override {
        return _waits.RuneMoveAway(rune, target, time);
    }
    engine::Routine RuneMoveHome(const BaseRune& rune, float time) override { return _waits.RuneMoveHome(rune, time); }
    void RuneClearSelectLight(RuneCell) override {}
    // A plain function and not a coroutine: the note is written when the effect asks for the shot,
    // even before the returned routine is run. The note joins bullet, burst and sound, as in "Gun
    // UI_Pistol UI_Pistol_Hit 4002".
    engine::Routine GunShot(const BaseRune& rune, const GunShotLook& look) override {
        calls.push_back(std::string("Gun ") + look.bulletFx + " " + look.bombFx + " " + std::to_string(look.soundId));
        return _waits.GunShot(rune, look);
    }
    engine::Routine WaterGunShot(const BaseRune& rune) override {
        calls.push_back("Water");
        return _waits.WaterGunShot(rune);
    }
    engine::Routine MissileShot(const BaseRune& rune) override {
        calls.push_back("Missile");
        return _waits.MissileShot(rune);
    }
    // The two bursts give the effect nothing to wait for, unlike the shots, so they are noted and
    // return at once.
    void AtomicBombBurst(const BaseRune&) override { calls.push_back("AtomicBomb"); }
    void GasTankBurst(const BaseRune&) override { calls.push_back("GasTank"); }
    engine::Routine HenEggBurst(const BaseRune& rune) override {
        calls.push_back("Hen");
        return _waits.HenEggBurst(rune);
    }
    // Receives a cell and not a rune, so the note can prove which cell was used; (2, 1) is written
    // as "VR 2,1".
    void VRGlassesBurst(RuneCell cell) override { calls.push_back("VR " + std::to_string(cell.x) + "," + std::to_string(cell.y)); }

    // Grows over the whole test and is never emptied by the recorder. A test that runs several
    // cases has to clear it between them.
    std::vector<std::string> calls;

private:
    // Supplies every duration, which keeps the timing checks below valid while the calls are being
    // recorded.
    HeadlessBattlePresentation _waits;
};

// Rune 1 plain; 9xx own one effect each. Triggers: ROUND_BEGIN 3, USE 5, AFTER_ROLE_ATTACK 6.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_color":3,"m_baseDamage":10,"m_weight":10},
  {"m_id":901,"m_type":3,"m_baseDamage":1,"m_effect":[1901]},
  {"m_id":902,"m_type":3,"m_baseDamage":1,"m_effect":[1902]},
  {"m_id":903,"m_type":3,"m_baseDamage":1,"m_effect":[1903]},
  {"m_id":904,"m_type":3,"m_baseDamage":1,"m_effect":[1904]},
  {"m_id":913,"m_type":3,"m_baseDamage":1,"m_effect":[1913]},
  {"m_id":914,"m_type":3,"m_baseDamage":1,"m_effect":[1914]},
  {"m_id":921,"m_type":3,"m_baseDamage":1,"m_effect":[1921]},
  {"m_id":931,"m_type":3,"m_baseDamage":1,"m_effect":[1931]}
])";

// Rows 1901 to 1904 are equal apart from id and look, so a difference in the recorded calls comes
// from the look. Rows 1913 and 1914 fire three shots and one shot of 10 damage each.
constexpr const char* kEffects = R"([
  {"m_id":1901,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":1},
  {"m_id":1902,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":2},
  {"m_id":1903,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":3},
  {"m_id":1904,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[1,1,10,0],"m_effectRangeType":4,"m_specialEffectsId":4},
  {"m_id":1913,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[5,3,10],"m_specialEffectsId":3},
  {"m_id":1914,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[5,1,10],"m_specialEffectsId":1},
  {"m_id":1921,"m_effectType":996,"m_triggerType":3,"m_paramDataList":[1,1,101,2],"m_specialEffectsId":1},
  {"m_id":1931,"m_effectType":998,"m_triggerType":5,"m_paramDataList":[0],"m_effectRangeType":2,"m_specialEffectsId":1}
])";

class ThemedEffectsTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
        // The battle is handed the address of a fixture member, so it must not use that pointer
        // once the fixture is being destroyed.
        Battle().SetPresentation(&_presentation);
    }
    void TearDown() override {
        // Detached before the base teardown, so that nothing done there can reach the recorder.
        // The member itself is destroyed before the base fixture, and a pointer left in place
        // would dangle.
        Battle().SetPresentation(nullptr);
        EffectFamilyTest::TearDown();
    }
    const std::vector<std::string>& Calls() const { return _presentation.calls; }

    RecordingPresentation _presentation;
};

// Pairs a row with the exact class it must produce. A type_info cannot be copied, so the reference
// is kept; the object behind a typeid lives until the program ends.
struct SpecialCase {
    int effectId;
    const std::type_info& cls;
};

TEST_F(ThemedEffectsTest, FactoryBuildsEveryLook) {
    // Takes the place of the suite's effect table for this test, with one row for each look: four
    // of type 3, four of type 987, and one each of 996 and 998.
    InstallTable<ConfigData::Conf_Effect>(R"([
      {"m_id":1,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[0,0,1,0],"m_specialEffectsId":1},
      {"m_id":2,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[0,0,1,0],"m_specialEffectsId":2},
      {"m_id":3,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[0,0,1,0],"m_specialEffectsId":3},
      {"m_id":4,"m_effectType":3,"m_triggerType":6,"m_paramDataList":[0,0,1,0],"m_specialEffectsId":4},
      {"m_id":5,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":1},
      {"m_id":6,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":2},
      {"m_id":7,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":3},
      {"m_id":8,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":4},
      {"m_id":9,"m_effectType":996,"m_triggerType":3,"m_paramDataList":[0,0,1,1],"m_specialEffectsId":1},
      {"m_id":10,"m_effectType":998,"m_triggerType":5,"m_paramDataList":[0],"m_specialEffectsId":1}
    ])");
    const std::vector<SpecialCase> cases{
        {1, typeid(WaterGunSpecialEffect)},   {2, typeid(MissileSpecialEffect)},  {3, typeid(AtomicBombSpecialEffect)},
        {4, typeid(GasTankSpecialEffect)},    {5, typeid(PistolSpecialEffect)},   {6, typeid(RifleSpecialEffect)},
        {7, typeid(MachineGunSpecialEffect)}, {8, typeid(CorvinSpecialEffect)},   {9, typeid(HenSpecialEffect)},
        {10, typeid(VRGlassesSpecialEffect)},
    };
    // Compares with the factory's own list, so a look registered later without a case here fails
    // the test instead of going unnoticed.
    ASSERT_EQ(cases.size(), EffectFactory::ListSpecialTypes().size());
    for (const SpecialCase& c : cases) {
        const auto effect = EffectFactory::GetEffect(c.effectId);
        ASSERT_NE(effect, nullptr);
        // Through a reference to a polymorphic object, typeid gives the class that was really
        // built. The comparison is exact, so a base class or a further derived class would fail.
        const BaseEffect& built = *effect;
        EXPECT_EQ(typeid(built), c.cls) << c.effectId;
    }
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ThemedEffectsTest, AnUnknownGunBecomesThePlainGun) {
    // Type 987 has looks 1 to 4, so 5 matches none of them.
    InstallTable<ConfigData::Conf_Effect>(R"([{"m_id":1,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":5}])");
    const auto effect = EffectFactory::GetEffect(1);
    ASSERT_NE(effect, nullptr);
    const BaseEffect& built = *effect;
    // The fallback is the ordinary effect of the same type and not null: the rune still works,
    // without a look of its own, and the log gets one error.
    EXPECT_EQ(typeid(built), typeid(EmissionBulletAdditionalDamageEffect));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "未实现的'特殊'效果: 5"), 1);
}

TEST_F(ThemedEffectsTest, GunsKeepTheirOwnPaceAndLook) {
    struct Gun {
        int id;
        float interval;
    };
    InstallTable<ConfigData::Conf_Effect>(R"([
      {"m_id":1,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":1},
      {"m_id":2,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":2},
      {"m_id":3,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":3},
      {"m_id":4,"m_effectType":987,"m_triggerType":6,"m_paramDataList":[1,1,1],"m_specialEffectsId":4}
    ])");
    // The pace differs from gun to gun, while flight time and burst length are shared by all four.
    for (const Gun& gun : {Gun{1, 0.1f}, Gun{2, 0.33f}, Gun{3, 0.2f}, Gun{4, 0.1f}}) {
        // The cast also checks that each of the four is built on the common gun class; any other
        // result would be null and stop the test.
        const auto effect = std::dynamic_pointer_cast<GunAbsSpecialEffect>(EffectFactory::GetEffect(gun.id));
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->EmissionIntervalTime(), gun.interval);
        EXPECT_FLOAT_EQ(effect->BulletMoveTime(), 0.3f);
        EXPECT_FLOAT_EQ(effect->BombFxLenght(), 2.0f);
    }
}

TEST_F(ThemedEffectsTest, MachineGunShotsLandAsTheirBulletsArrive) {
    const auto gun = Place(913, {0, 0});
    gun->OnAfterRoleAttack();
    // Starts the queue without running it to its end, because the test has to look at the monster
    // between the hits.
    Executor().SortAndExecute();
    // Start delay (2 frames), trigger 0.7 s; shots leave at 0.7, 0.9 and 1.1 s and land 0.3 s later.
    Seconds(0.95f);
    EXPECT_EQ(MonsterHp(), kMonsterHp);
    // Now at 1.05 s. The first shot left at 0.7 s and landed at 1.0 s, not counting the start
    // frames, so 10 damage is in.
    Seconds(0.1f);
    EXPECT_EQ(MonsterHp(), kMonsterHp - 10);
    // Now at 1.25 s. The second shot left at 0.9 s and landed at 1.2 s.
    Seconds(0.2f);
    EXPECT_EQ(MonsterHp(), kMonsterHp - 20);
    EXPECT_TRUE(Executor().IsExecuting());  // the last bullet is still flying
    // Now at 1.45 s. The third shot left at 1.1 s and landed at 1.4 s, which makes 30 in all.
    Seconds(0.2f);
    EXPECT_EQ(MonsterHp(), kMonsterHp - 30);
    // Gives the effect a moment to notice that its last bullet has landed; the executor is not
    // free before that.
    Frames(2);
    EXPECT_FALSE(Executor().IsExecuting());
    // One note per shot, so the look is asked for three times and not once for the whole burst.
    EXPECT_EQ(Calls(), std::vector<std::string>(3, "Gun UI_Machine UI_Machine_Hit 4004"));
}

TEST_F(ThemedEffectsTest, PistolSoundsAndLooksItsOwn) {
    const auto gun = Place(914, {0, 0});
    gun->OnAfterRoleAttack();
    ASSERT_TRUE(RunQueue());
    // Row 1914 fires a single shot, hence one note and 10 damage.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Gun UI_Pistol UI_Pistol_Hit 4002"});
    EXPECT_EQ(MonsterHp(), kMonsterHp - 10);
}

TEST_F(ThemedEffectsTest, DestroyCountLooksReplaceTheirOwnStep) {
    struct Look {
        int rune;
        std::vector<std::string> calls;
    };
    // Water and missile take the place of the ordinary projectile, so it must not appear. The two
    // bursts come in front of it, and the projectile still follows.
    for (const Look& look : {Look{901, {"Water"}}, Look{902, {"Missile"}}, Look{903, {"AtomicBomb", "Projectile"}},
                             Look{904, {"GasTank", "Projectile"}}}) {
        SCOPED_TRACE(look.rune);
        // The recorder is shared by the whole loop, so the notes of the previous look have to go
        // first.
        _presentation.calls.clear();
        const auto owner = Place(look.rune, {0, 0});
        Place(1, {1, 0});
        // The monster keeps the damage of the earlier looks, so each look is measured by the
        // difference. One rune 1 matches the filter and is worth 10.
        const std::int64_t before = MonsterHp();
        owner->OnAfterRoleAttack();
        ASSERT_TRUE(RunQueue());
        EXPECT_EQ(Calls(), look.calls);
        EXPECT_EQ(before - MonsterHp(), 10);
        // The owner must leave its cell, or the next look could not be placed at (0, 0) and would
        // not act alone.
        Remove(*owner);
    }
}

TEST_F(ThemedEffectsTest, HenLaysAnEggBeforeEveryAttempt) {
    const auto hen = Place(921, {0, 0});
    RoundBegin(1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Hen"});
    EXPECT_EQ(CountOnMachine(1), 1);
    // With no cell free, the second round's attempt has to fail.
    FillWith(1);
    RoundBegin(2);
    // The egg is noted again although nothing could be added, because it comes before the attempt
    // and does not depend on its success.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hen", "Hen"}));
    // The base damage of 1 plus the row's 2 for the one attempt that found no room.
    EXPECT_EQ(hen->GetDamage(), 3);
}

TEST_F(ThemedEffectsTest, VRGlassesBurstOnTheCellTheyAreUsedOn) {
    Place(1, {2, 1});
    // The tool is never placed; the cell it works from comes from UseOn alone.
    auto tool = std::make_shared<BaseRune>(931);
    UseOn(tool, {2, 1});
    EXPECT_EQ(Calls(), std::vector<std::string>{"VR 2,1"});
    // Rune 931 has no colour in its record, so the red matches the m_color 3 of rune 1 on the
    // target cell.
    EXPECT_EQ(tool->RuneColorType(), ConfigData::Conf_RuneColorType_Enum::RED);
}

}  // namespace
