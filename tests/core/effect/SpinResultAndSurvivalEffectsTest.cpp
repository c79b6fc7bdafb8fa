// Spin-result effects (types 1, 11, 988) on a held battle's spin, and the role survival effects
// (979, 980).

#include <gtest/gtest.h>

#include "core/battle/Role.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectFamilyFixture.h"

namespace {

// Rune 1 and 2 plain (damage 10 and 40); 4xx own one effect each. Triggers: APPEAR 1,
// FINISH_SELECT 4, ROLE_DIE 7. Id type RUNE 1.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_baseDamage":10,"m_weight":10},
  {"m_id":2,"m_type":2,"m_baseDamage":40,"m_weight":10},
  {"m_id":401,"m_type":1,"m_baseDamage":5,"m_weight":10,"m_effect":[701]},
  {"m_id":411,"m_type":1,"m_baseDamage":20,"m_weight":10,"m_effect":[711]},
  {"m_id":481,"m_type":1,"m_baseDamage":1,"m_weight":10,"m_effect":[781]},
  {"m_id":482,"m_type":1,"m_baseDamage":1,"m_weight":10,"m_effect":[782]},
  {"m_id":483,"m_type":1,"m_baseDamage":1,"m_weight":10,"m_effect":[783]},
  {"m_id":479,"m_type":1,"m_baseDamage":1,"m_weight":10,"m_effect":[779]},
  {"m_id":480,"m_type":1,"m_baseDamage":1,"m_weight":10,"m_effect":[780]}
])";

// The three rows of type 988 differ in direction alone: 4 looks right, 3 looks left, and 9 is a
// value the effect does not know.
constexpr const char* kEffects = R"([
  {"m_id":701,"m_effectType":1,"m_triggerType":4,"m_paramDataList":[1,1,0]},
  {"m_id":711,"m_effectType":11,"m_triggerType":4,"m_paramDataList":[0,0,1]},
  {"m_id":781,"m_effectType":988,"m_triggerType":4,"m_paramDataList":[4]},
  {"m_id":782,"m_effectType":988,"m_triggerType":4,"m_paramDataList":[3]},
  {"m_id":783,"m_effectType":988,"m_triggerType":4,"m_paramDataList":[9]},
  {"m_id":779,"m_effectType":979,"m_triggerType":7,"m_paramDataList":[]},
  {"m_id":780,"m_effectType":980,"m_triggerType":1,"m_paramDataList":[]}
])";

class SpinResultAndSurvivalEffectsTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
        // The items carry effects that runes 479, 480 and 401 own as well, so the same effect can
        // be run from an item and from a rune.
        InstallTable<ConfigData::Conf_Item>(R"([{"m_id":80,"m_effectList":[779]},{"m_id":81,"m_effectList":[780]},
                                                {"m_id":82,"m_effectList":[701]}])");
    }
    // Spins skip these runes.
    void Ignore(const std::shared_ptr<BaseRune>& rune) { Platform().AddLottoIgnoreRune(rune.get()); }
    // Tells every owned rune that the selection is over, picked or not, and then runs the queue.
    // An ignored owner has to hear it too, because its effect works on picks it is not part of.
    void FinishSelect() {
        for (const auto& rune : Platform().OwnedRune()) rune->OnLottoRuneFinish();
        EXPECT_TRUE(RunQueue());
    }
    // Reads the picks as they stand at the moment of the call. The order counts, since the effects
    // change single places and not the whole result.
    static std::vector<int> Picks(const LottoResult& result) {
        std::vector<int> ids;
        for (const auto& rune : result.RuneList()) ids.push_back(rune->ConfId());
        return ids;
    }
    // Being obtained and appearing are two steps. OnAddToPlatform fires the APPEAR effects, and
    // without it item 81 would give no shield.
    std::shared_ptr<BaseProps> Hold(int confId) {
        auto props = std::make_shared<BaseProps>(confId);
        Battle().ObtainProps(props);
        props->OnAddToPlatform();
        EXPECT_TRUE(RunQueue());
        return props;
    }
};

TEST_F(SpinResultAndSurvivalEffectsTest, AbsorbTakesTheFirstMatchingPicksPlaceAndDamage) {
    const auto owner = Place(401, {0, 0});
    const auto target = Place(1, {1, 0});
    // With the owner ignored, rune 1 is the sole candidate, which makes the random spin certain to
    // return three of it.
    Ignore(owner);
    LottoResult& result = Spin();
    ASSERT_EQ(Picks(result), (std::vector<int>{1, 1, 1}));
    FinishSelect();
    EXPECT_EQ(Picks(result), (std::vector<int>{1, 1, 401}));
    // The owner's own 5 plus the absorbed rune's 10. The target leaves the machine, and the result
    // keeps its three places because the pick is replaced, not added to.
    EXPECT_EQ(owner->GetDamage(), 15);
    EXPECT_FALSE(OnMachine(*target));
    EXPECT_EQ(result.RuneList().size(), 3u);
}

TEST_F(SpinResultAndSurvivalEffectsTest, AbsorbDoesNothingWhenItsRuneWasPickedOrNothingMatches) {
    const auto owner = Place(401, {0, 0});
    const auto other = Place(2, {1, 0});
    // Now the owner is the one candidate, so it is already among the picks and has nothing to
    // absorb.
    Ignore(other);
    LottoResult& picked = Spin();
    FinishSelect();
    EXPECT_EQ(Picks(picked), (std::vector<int>{401, 401, 401}));
    EXPECT_EQ(owner->GetDamage(), 5);

    // Swapping the ignored runes leaves rune 2 as the sole candidate, and row 701 asks for rune 1.
    Platform().CancelLottoIgnoreRune(other.get());
    Ignore(owner);
    LottoResult& unmatched = Spin();
    FinishSelect();
    EXPECT_EQ(Picks(unmatched), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(OnMachine(*other));

    // On an item the effect only reports.
    const auto props = Hold(82);
    // Called on the item directly, because FinishSelect reaches runes and not items.
    props->OnLottoRuneFinish();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "AbsorbReplaceEffect只支持符文使用"), 1);
}

TEST_F(SpinResultAndSurvivalEffectsTest, ReplaceTakesOnlyAWeakerPickAndLeavesItOnTheMachine) {
    const auto owner = Place(411, {0, 0});
    const auto strong = Place(2, {1, 0});
    Ignore(owner);
    LottoResult& result = Spin();
    FinishSelect();
    EXPECT_EQ(Picks(result), (std::vector<int>{2, 2, 2}));  // 40 is not weaker than 20

    // With the strong rune and the owner both ignored, the new rune 1 fills every place. Its 10 is
    // below the owner's 20, so one place changes hands, and unlike with absorbing the weaker rune
    // stays on the machine.
    Ignore(strong);
    const auto weak = Place(1, {2, 0});
    LottoResult& second = Spin();
    FinishSelect();
    EXPECT_EQ(Picks(second), (std::vector<int>{1, 1, 411}));
    EXPECT_TRUE(OnMachine(*weak));
}

TEST_F(SpinResultAndSurvivalEffectsTest, DirectionHandsThePlaceToTheNextRuneSkippingEmptyCells) {
    const auto owner = Place(481, {0, 0});
    const auto next = Place(2, {2, 0});
    // Keeps the neighbour out of the spin, so its appearance in the result can come from the
    // effect alone. The cell (1, 0) between them is empty and has to be passed over.
    Ignore(next);
    LottoResult& result = Spin();
    FinishSelect();
    // One of the three picks of the owner goes to the next rune along; that rune has no such effect.
    EXPECT_EQ(Picks(result), (std::vector<int>{481, 481, 2}));
}

TEST_F(SpinResultAndSurvivalEffectsTest, DirectionAtTheEdgeOrUnknownDoesNothing) {
    // Column 3 is the last one, so nothing lies to the right. Rune 1 at (0, 0) would show up in
    // the picks if the search wrapped round to the start of the row.
    const auto edge = Place(481, {3, 0});
    Place(1, {0, 0});
    Ignore(Platform().SharedItem({0, 0}));
    LottoResult& result = Spin();
    FinishSelect();
    EXPECT_EQ(Picks(result), (std::vector<int>{481, 481, 481}));

    // Rune 1 is still ignored, so once the edge rune is gone rune 483 alone can be picked.
    Remove(*edge);
    Place(483, {1, 1});
    LottoResult& unknown = Spin();
    FinishSelect();
    EXPECT_EQ(Picks(unknown), (std::vector<int>{483, 483, 483}));
    // At least one report is required; the exact number is deliberately left open.
    EXPECT_GE(_log.Count(engine::LogLevel::Error, "未实现的方向??"), 1);
}

TEST_F(SpinResultAndSurvivalEffectsTest, DirectionChainsStopAtAnEffectAlreadyUsed) {
    // Two runes facing each other: (0, 0) looks right, (1, 0) looks left.
    const auto right = Place(481, {0, 0});
    const auto left = Place(482, {1, 0});
    Ignore(left);
    LottoResult& result = Spin();
    // Notifies one rune and not both through FinishSelect, since the left rune would otherwise
    // begin a chain of its own and blur the result.
    right->OnLottoRuneFinish();
    ASSERT_TRUE(RunQueue());
    // right → left (by right's effect), left → right (by left's effect), then right's effect is used.
    EXPECT_EQ(Picks(result), (std::vector<int>{481, 481, 481}));
    // The ids look the same as before the chain, so the last place is also compared by object.
    EXPECT_EQ(result.RuneList().back().get(), right.get());
}

TEST_F(SpinResultAndSurvivalEffectsTest, ResurrectionByAnItemRevivesBothAndUsesTheItemUp) {
    const auto props = Hold(80);
    // Setting the health directly does not announce a death here, so the test calls OnRoleDie
    // itself. The monster is lowered to 3 so that its own return to full health can be seen.
    RoleState().SetHp(0);
    Battle().Monster()->Data()->SetHp(3);
    props->OnRoleDie();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(RoleState().Hp(), kRoleHp);
    EXPECT_EQ(MonsterHp(), kMonsterHp);
    EXPECT_TRUE(Battle().PropsList().empty());
}

TEST_F(SpinResultAndSurvivalEffectsTest, ResurrectionByARuneTakesTheRuneOff) {
    const auto rune = Place(479, {2, 2});
    RoleState().SetHp(0);
    rune->OnRoleDie();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(RoleState().Hp(), kRoleHp);
    // An item is used up from the battle's list, while a rune pays by leaving the machine.
    EXPECT_FALSE(OnMachine(*rune));
}

TEST_F(SpinResultAndSurvivalEffectsTest, ResistFatalInjuryBlocksOneFatalHitAndLeavesWithItsRune) {
    const auto rune = Place(480, {0, 0});
    // The APPEAR trigger has already put the shield on the role as a buff, before any hit.
    ASSERT_EQ(RoleState().BuffList().size(), 1u);
    // From 100 to 70: the hit is not fatal, so it goes through and the shield is kept.
    Battle().Role()->GetDamage(30, nullptr);
    EXPECT_EQ(RoleState().Hp(), 70);
    Battle().Role()->GetDamage(500, nullptr);
    // Checked before the queue runs: 500 is far above the remaining 70, yet the block works at
    // once. Removing the rune and its buff waits for RunQueue.
    EXPECT_EQ(RoleState().Hp(), 70);
    ASSERT_TRUE(RunQueue());
    EXPECT_FALSE(OnMachine(*rune));
    EXPECT_TRUE(RoleState().BuffList().empty());

    // An item's shield goes with the item.
    Hold(81);
    ASSERT_EQ(RoleState().BuffList().size(), 1u);
    Battle().Role()->GetDamage(500, nullptr);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(RoleState().Hp(), 70);
    EXPECT_TRUE(Battle().PropsList().empty());
    EXPECT_TRUE(RoleState().BuffList().empty());
}

}  // namespace
