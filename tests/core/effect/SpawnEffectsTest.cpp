// Rune spawning and self-destruction effects (types 12, 975, 982, 994, 995, 996).

#include <gtest/gtest.h>

#include "core/effect/BaseEffect.h"
#include "core/effect/EffectFamilyFixture.h"
#include "core/effect/buff/ChangeEffectContinuousTriggerProbabilityBuff.h"
#include "core/effect/spawn/ChangeIdentityOnDestroyTargetCountReachNEffect.h"

namespace {

// Rune 1, 2 plain; 5xx own one effect each. Triggers: APPEAR 1, ROUND_BEGIN 3. Ranges: CROSS 2,
// ALL 4. Id types: RUNE 1, ATTRIBUTE 2.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_baseDamage":10,"m_weight":10},
  {"m_id":2,"m_type":2,"m_baseDamage":20,"m_weight":10},
  {"m_id":512,"m_type":3,"m_baseDamage":1,"m_effect":[812]},
  {"m_id":513,"m_type":2,"m_baseDamage":1,"m_effect":[813]},
  {"m_id":575,"m_type":3,"m_baseDamage":1,"m_effect":[875]},
  {"m_id":582,"m_type":3,"m_baseDamage":1,"m_effect":[882]},
  {"m_id":583,"m_type":3,"m_baseDamage":1,"m_effect":[883]},
  {"m_id":594,"m_type":3,"m_baseDamage":1,"m_effect":[894]},
  {"m_id":595,"m_type":3,"m_baseDamage":1,"m_effect":[895]},
  {"m_id":596,"m_type":3,"m_baseDamage":1,"m_effect":[896]},
  {"m_id":597,"m_type":3,"m_baseDamage":1,"m_effect":[897]}
])";

// Where a row names a rune, an id type comes before the id. Row 895, [1,1,3,1,2], therefore reads
// as rune 1, three destructions, then rune 2. Rows 896 and 897 differ in nothing but their third
// parameter, so they give the two outcomes of the same effect.
constexpr const char* kEffects = R"([
  {"m_id":812,"m_effectType":12,"m_triggerType":1,"m_paramDataList":[1,2],"m_effectRangeType":2},
  {"m_id":813,"m_effectType":12,"m_triggerType":1,"m_paramDataList":[2,2],"m_effectRangeType":4},
  {"m_id":875,"m_effectType":975,"m_triggerType":1,"m_paramDataList":[1,1,2,100,1,2],"m_effectRangeType":4},
  {"m_id":882,"m_effectType":982,"m_triggerType":3,"m_paramDataList":[1,1,2,1,2,100,0],"m_effectRangeType":4},
  {"m_id":883,"m_effectType":982,"m_triggerType":3,"m_paramDataList":[1,1,1,1,2,100,2],"m_effectRangeType":4},
  {"m_id":894,"m_effectType":994,"m_triggerType":3,"m_paramDataList":[1,2,101,1,2],"m_effectRangeType":4},
  {"m_id":895,"m_effectType":995,"m_triggerType":3,"m_paramDataList":[1,1,3,1,2],"m_effectRangeType":4},
  {"m_id":896,"m_effectType":996,"m_triggerType":3,"m_paramDataList":[1,2,101,6],"m_effectRangeType":4},
  {"m_id":897,"m_effectType":996,"m_triggerType":3,"m_paramDataList":[1,2,-1,6],"m_effectRangeType":4}
])";

// Both tables have to be in place before a test places anything, because a rune builds its effects
// from these rows when it is created.
class SpawnEffectsTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
    }
};

TEST_F(SpawnEffectsTest, SelfDestructsWhenAMatchingRuneArrivesInRange) {
    const auto owner = Place(512, {1, 1});
    Place(2, {3, 3});
    EXPECT_TRUE(OnMachine(*owner));  // out of range
    // Row 812 watches for rune 2 in a cross. The cell (3, 3) shares neither row nor column with
    // the owner at (1, 1), while (1, 2) is directly beside it.
    Place(2, {1, 2});
    // The test runs beside the executor: its pulse and the removal take a while.
    Seconds(1.2f);
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(OnMachine(*owner));
}

TEST_F(SpawnEffectsTest, SelfDestructsAtPlacementWhenItsOwnRunePassesTheFilter) {
    // Filter [2,2] asks for an attribute, not a rune id, and rune 513 itself has m_type 2. With
    // range ALL its own arrival is enough to set it off.
    const auto owner = Place(513, {0, 0});
    EXPECT_FALSE(OnMachine(*owner));
}

TEST_F(SpawnEffectsTest, LostMatchingRunesSpawnNewOnesOnEmptyCells) {
    Place(575, {0, 0});
    const auto lost = Place(1, {1, 0});
    const auto otherKind = Place(2, {2, 0});
    // Rune 2 goes first to show that losing a rune outside the filter spawns nothing. The filter
    // names rune 1.
    Remove(*otherKind);
    EXPECT_EQ(CountOnMachine(2), 0);
    Remove(*lost);
    EXPECT_EQ(CountOnMachine(2), 2);
    // The owner and the two spawned runes make 3; the two removed runes no longer count.
    EXPECT_EQ(Platform().OwnedRuneCount(), 3);
}

TEST_F(SpawnEffectsTest, DestroyAndSpawnAlwaysTakesAtLeastOneRune) {
    Place(582, {0, 0});
    Place(1, {1, 0});
    Place(1, {2, 0});
    // The last parameter of row 882 is the limit, and it is 0. One of the two rune 1s is destroyed
    // all the same, and that single loss brings two rune 2s.
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(1), 1);
    EXPECT_EQ(CountOnMachine(2), 2);
}

TEST_F(SpawnEffectsTest, DestroyAndSpawnStopsAtItsLimitWithAttemptsAfterEach) {
    Place(583, {0, 0});
    // Three targets meet a limit of 2, so one rune 1 is left. Row 883 makes one attempt after each
    // destruction, hence two new rune 2s.
    for (int x = 1; x < 4; ++x) Place(1, {x, 0});
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(1), 1);
    EXPECT_EQ(CountOnMachine(2), 2);
}

TEST_F(SpawnEffectsTest, AnAddedRuneOfTheDemonKindDestroysItsMaker) {
    // Row 894 adds rune 2 and also names rune 2 as the kind that destroys the owner, so its own
    // product triggers the loss.
    const auto owner = Place(594, {0, 0});
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(2), 1);
    EXPECT_FALSE(OnMachine(*owner));
}

TEST_F(SpawnEffectsTest, TransformsAfterItsThirdDestructionAndTheCountSurvivesASave) {
    const auto owner = Place(595, {0, 0});
    for (int x = 1; x < 4; ++x) Place(1, {x, 0});
    RoundBegin(1);
    RoundBegin(2);
    EXPECT_EQ(CountOnMachine(1), 1);  // one per round
    // The cast is unchecked; it holds because row 895 has type 995, which is built as this class.
    // The reference stays valid since the owner is still on the machine.
    const auto& effect = static_cast<const ChangeIdentityOnDestroyTargetCountReachNEffect&>(*owner->Effects().front());
    EXPECT_EQ(effect.Count(), 2);
    const Core::Archive::EffectArchive saved = effect.CreateArchive();
    EXPECT_EQ(saved._intPar, std::vector<int>{2});
    // A fresh rune of the same configuration starts with its own effect object, so a count of 2
    // can have come from nowhere but the archive.
    auto resumed = std::make_shared<BaseRune>(595);
    resumed->Effects().front()->ApplyArchive(saved);
    EXPECT_EQ(static_cast<const ChangeIdentityOnDestroyTargetCountReachNEffect&>(*resumed->Effects().front()).Count(), 2);

    // The third destruction reaches the row's count of 3: the last rune 1 goes, and the owner's
    // cell now holds rune 2.
    RoundBegin(3);
    EXPECT_EQ(CountOnMachine(1), 0);
    EXPECT_EQ(ConfAt({0, 0}), 2);
}

TEST_F(SpawnEffectsTest, ContinuousTriggerMakesOneAttemptWithoutChance) {
    const auto owner = Place(596, {0, 0});
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(2), 1);
}

TEST_F(SpawnEffectsTest, ContinuousTriggerAtOneHundredPercentStopsAfterTheFirstAttempt) {
    const auto owner = Place(596, {0, 0});
    // At 100 the chain would have no chance of ending by itself, so the effect reports it and
    // stops after the attempt already made.
    owner->AddBuff(std::make_unique<ChangeEffectContinuousTriggerProbabilityBuff>(*owner, nullptr, 100));
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(2), 1);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "连续触发概率达到了100%!"), 1);
}

TEST_F(SpawnEffectsTest, ContinuousTriggerStopsAtFiftyOneAttemptsAndGainsAttackOnAFullMachine) {
    const auto owner = Place(596, {0, 0});
    // One below 100 is accepted, so here it is the cap on attempts that ends the chain.
    owner->AddBuff(std::make_unique<ChangeEffectContinuousTriggerProbabilityBuff>(*owner, nullptr, 100 - 1));
    FillWith(1);
    SetRound(1);
    owner->OnBeginRoleRound();
    // 51 attempts of a pulse each (the executor's watchdog warns meanwhile).
    ASSERT_TRUE(RunQueue(60));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "连续触发次数达到了50次!!"), 1);
    // Every one of the 51 attempts found no room.
    EXPECT_EQ(owner->GetDamage(), 1 + 51 * 6);
    Remove(*owner);
    EXPECT_EQ(owner->GetDamage(), 1);
}

TEST_F(SpawnEffectsTest, ContinuousTriggerWithAFailedChanceAddsNothing) {
    const auto owner = Place(597, {0, 0});
    RoundBegin(1);
    // Row 897 has -1 where 896 has 101, which makes the chance fail. A failed chance is not the
    // same as a full machine: no rune is added and the attack gain of 6 is not granted either.
    EXPECT_EQ(Platform().OwnedRuneCount(), 1);
    EXPECT_EQ(owner->GetDamage(), 1);
}

}  // namespace
