// Round-counting rune effects (types 5–8): the countdown shown on the rune, the action when the
// interval has run, the one-shot DISAPPEAR and USE forms, and the countdown across a save.

#include <gtest/gtest.h>

#include "config/ConfigData/Conf_Language.h"
#include "core/battle/IBattleDialogs.h"
#include "core/effect/BaseEffect.h"
#include "core/effect/EffectFamilyFixture.h"
#include "core/effect/buff/ChangeEffectProbabilityBuff.h"
#include "core/effect/buff/ChangeEffectRoundCountBuff.h"
#include "core/effect/round/SelectAddRuneByRoundEffect.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

namespace {

// Rune 1 and 2 plain; runes 2xx own one effect each. Triggers: APPEAR 1, DISAPPEAR 2,
// ROUND_BEGIN 3, USE 5. Ranges: CROSS 2, ALL 4. Groups: SELF 1, OTHER 2. Id type RUNE 1.
constexpr const char* kRunes = R"([
  {"m_id":1,"m_type":1,"m_baseDamage":10,"m_weight":10},
  {"m_id":2,"m_type":2,"m_baseDamage":20,"m_weight":10},
  {"m_id":205,"m_type":1,"m_baseDamage":1,"m_effect":[505]},
  {"m_id":206,"m_type":1,"m_baseDamage":1,"m_effect":[506]},
  {"m_id":207,"m_type":1,"m_baseDamage":1,"m_effect":[507]},
  {"m_id":208,"m_type":1,"m_baseDamage":1,"m_effect":[508]},
  {"m_id":209,"m_type":1,"m_baseDamage":1,"m_effect":[509]},
  {"m_id":210,"m_type":1,"m_baseDamage":1,"m_effect":[510]},
  {"m_id":211,"m_type":1,"m_baseDamage":1,"m_effect":[511]},
  {"m_id":212,"m_type":1,"m_baseDamage":1,"m_effect":[512]},
  {"m_id":213,"m_type":1,"m_baseDamage":1,"m_effect":[513]},
  {"m_id":214,"m_type":1,"m_baseDamage":1,"m_effect":[514]}
])";

// Rows that name a rune begin with its id type and id. Type 5 then has the interval; type 6 the
// interval, a limit (0 means no limit) and a chance; type 7 the interval and a chance; type 8 the
// interval and the number of offers, both 2 in row 510. So [1,1,1,2,100] in row 506 destroys up to
// two runes of id 1 every round with a chance of 100.
constexpr const char* kEffects = R"([
  {"m_id":505,"m_effectType":5,"m_triggerType":3,"m_paramDataList":[1,2,3],"m_effectRangeType":2,"m_targetGroupType":2},
  {"m_id":506,"m_effectType":6,"m_triggerType":3,"m_paramDataList":[1,1,1,2,100],"m_effectRangeType":4},
  {"m_id":507,"m_effectType":6,"m_triggerType":3,"m_paramDataList":[1,1,1,0,-1],"m_effectRangeType":4},
  {"m_id":508,"m_effectType":7,"m_triggerType":3,"m_paramDataList":[1,2,2,100],"m_effectRangeType":4},
  {"m_id":509,"m_effectType":7,"m_triggerType":3,"m_paramDataList":[1,2,1,-1],"m_effectRangeType":4},
  {"m_id":510,"m_effectType":8,"m_triggerType":3,"m_paramDataList":[1,2,2,2],"m_effectRangeType":4},
  {"m_id":511,"m_effectType":6,"m_triggerType":5,"m_paramDataList":[0,0,0,0,0],"m_effectRangeType":4},
  {"m_id":512,"m_effectType":7,"m_triggerType":2,"m_paramDataList":[1,2,0,100],"m_effectRangeType":4},
  {"m_id":513,"m_effectType":7,"m_triggerType":1,"m_paramDataList":[1,2,2,100],"m_effectRangeType":4},
  {"m_id":514,"m_effectType":6,"m_triggerType":2,"m_paramDataList":[1,1,0,0,100],"m_effectRangeType":4},
  {"m_id":515,"m_effectType":6,"m_triggerType":3,"m_paramDataList":[1,1,0,0,100],"m_effectRangeType":4}
])";

// Dialogs that answer an effect's own offer with its first rune; a moment after the dialog has
// closed the player taps the first empty cell with it.
class PickFirstDialogs final : public IBattleDialogs {
public:
    bool ShowRuneOffer(std::string, std::function<void()>) override { return false; }
    // The chosen rune is set as the selecting rune before onClosed() runs, so it is already in
    // place when the effect hears that the dialog has closed. The offer must not be empty, since
    // front() is taken unchecked.
    bool ShowRuneChoice(std::string title, std::vector<std::shared_ptr<BaseRune>> runes, std::function<void()> onClosed) override {
        titles.push_back(title);
        std::shared_ptr<BaseRune> chosen = runes.front();
        RunePlatform::Current()->SetSelectingRune(chosen);
        onClosed();
        // The tap is put off by 0.3 seconds so that it arrives after the closing has been handled.
        // The callback shares ownership of the rune but holds a plain pointer to this object,
        // which must still exist when the timer ends.
        GameTimer::Timer::Get()->Start(0.3f).onEnd.Attach([this, chosen](GameTimer::TimeHandle&, bool) { Tap(chosen); });
        return true;
    }
    bool ShowPropsOffer(std::shared_ptr<BaseProps>, std::function<void(BaseProps*)>) override { return false; }
    bool AskLastHit(std::function<void(bool)>) override { return false; }
    bool AskName(int, std::function<void()>) override { return false; }
    bool ShowLeaderboard() override { return false; }
    bool IsRewardVideoReady() const override { return false; }
    void ShowRewardVideo(std::function<void(bool)> onComplete) override { onComplete(false); }

    std::vector<std::string> titles;
    int inserted = 0;

private:
    void Tap(const std::shared_ptr<BaseRune>& chosen) {
        RunePlatform& platform = *RunePlatform::Current();
        // Cells are tried with the first coordinate running fastest: i = 5 is {1, 1}. The search
        // stops at the first free cell.
        for (int i = 0; i < RunePlatform::CellCount; ++i) {
            if (platform.Item({i % 4, i / 4}) != nullptr) continue;
            chosen->SetPos({i % 4, i / 4});
            break;
        }
        // The count and the event wait for the platform's completion callback, so the insertion is
        // announced only after the platform has reported it done.
        platform.AddOrReplaceRune(chosen, [this, chosen] {
            ++inserted;
            Orvel::Event::EventManager::Dispatch(InsertedRuneToPlatformEve(chosen.get()));
        });
    }
};

class RoundCountingEffectsTest : public EffectFamilyTest {
protected:
    void SetUp() override {
        EffectFamilyTest::SetUp();
        InstallTable<ConfigData::Conf_Rune>(kRunes);
        InstallTable<ConfigData::Conf_Effect>(kEffects);
        // In the first text {0} is the title's leading name, {1} the number of the current offer
        // and {2} the total, which gives endings such as 1/2 and 2/2.
        InstallTable<ConfigData::Conf_Language>(R"([{"m_id":2000014,"m_textCN":"{0}:选择{1}/{2}"},{"m_id":7001,"m_textCN":"选择者"}])");
    }
};

TEST_F(RoundCountingEffectsTest, CountdownShowsTheRoundsLeftAndTheActionRestartsIt) {
    const auto owner = Place(205, {1, 1});
    Place(1, {1, 2});
    Place(1, {3, 3});
    // The rune is placed in round 0, so the rounds left are 3 − (round − 0): 2 in round 1 and 1 in
    // round 2. In round 3 the effect acts and takes 3 as its new start, which puts the display
    // back to 3.
    EXPECT_EQ(owner->EffectNeedRoundNum(), 3);
    RoundBegin(1);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 2);
    RoundBegin(2);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 1);
    EXPECT_EQ(ConfAt({1, 2}), 1);
    RoundBegin(3);
    // The neighbour in the cross changed identity, the far rune did not, and the count restarts.
    EXPECT_EQ(ConfAt({1, 2}), 2);
    EXPECT_EQ(ConfAt({3, 3}), 1);
    EXPECT_EQ(ConfAt({1, 1}), 205);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 3);
}

TEST_F(RoundCountingEffectsTest, RoundReductionNeverGoesBelowOneRoundAndShowsAtOnce) {
    const auto owner = Place(205, {0, 0});
    // 3 − 5 would be −2, but the interval is held at 1, so the effect already acts in round 1. The
    // display is checked before any round begins, which shows that adding the buff refreshes it.
    owner->AddBuff(std::make_unique<ChangeEffectRoundCountBuff>(*owner, nullptr, 5));
    EXPECT_EQ(owner->EffectNeedRoundNum(), 1);
    Place(1, {0, 1});
    RoundBegin(1);
    EXPECT_EQ(ConfAt({0, 1}), 2);
}

TEST_F(RoundCountingEffectsTest, DestroyTakesAtMostItsLimitInMachineOrder) {
    Place(206, {0, 0});
    const auto a = Place(1, {1, 0});
    const auto b = Place(1, {2, 0});
    const auto c = Place(1, {3, 0});
    // Row 506 has a limit of 2. Candidates are taken in cell order, so the runes at {1, 0} and {2,
    // 0} go and the one at {3, 0} stays; the owner has id 206 and does not match.
    RoundBegin(1);
    EXPECT_FALSE(OnMachine(*a));
    EXPECT_FALSE(OnMachine(*b));
    EXPECT_TRUE(OnMachine(*c));
}

TEST_F(RoundCountingEffectsTest, DestroyChanceTakesTheRunesProbabilityAddition) {
    const auto owner = Place(207, {0, 0});
    Place(1, {1, 0});
    Place(1, {2, 0});
    for (int round = 1; round <= 5; ++round) RoundBegin(round);
    EXPECT_EQ(CountOnMachine(1), 2);  // a chance of −1 % never succeeds

    // The buff's value is added to the configured chance: −1 + 100 = 99.
    owner->AddBuff(std::make_unique<ChangeEffectProbabilityBuff>(*owner, nullptr, 100));
    RoundBegin(6);
    EXPECT_EQ(CountOnMachine(1), 0);  // p[3] = 0: every matching rune
}

TEST_F(RoundCountingEffectsTest, AnItemsDestroyEffectWorksWithoutCountdown) {
    // Row 515 has interval 0, so the effect acts at the first round start with nothing to count
    // down. It names rune 1, which is why rune 2 survives.
    InstallTable<ConfigData::Conf_Item>(R"([{"m_id":60,"m_effectList":[515]}])");
    auto props = std::make_shared<BaseProps>(60);
    Battle().ObtainProps(props);
    props->OnAddToPlatform();
    ASSERT_TRUE(RunQueue());
    Place(1, {0, 0});
    Place(2, {1, 0});
    SetRound(1);
    props->OnBeginRoleRound();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(CountOnMachine(1), 0);
    EXPECT_EQ(CountOnMachine(2), 1);
}

TEST_F(RoundCountingEffectsTest, AddRuneOnARandomEmptyCellEveryInterval) {
    const auto owner = Place(208, {0, 0});
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(2), 0);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 1);
    RoundBegin(2);
    EXPECT_EQ(CountOnMachine(2), 1);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 2);
}

TEST_F(RoundCountingEffectsTest, AddRuneOnAFullMachineAddsNothingAndRestartsTheInterval) {
    const auto owner = Place(208, {0, 0});
    FillWith(1);
    // Going straight to round 2 is enough, because the interval is measured from the start round
    // and not by counting hook calls: 2 − 0 reaches the interval of 2.
    RoundBegin(2);
    EXPECT_EQ(CountOnMachine(2), 0);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 2);
    // The start round moves to 2 although no rune was added, so a full machine costs the effect
    // its turn and it does not retry in the next round.
    EXPECT_EQ(*static_cast<const RoundCountingEffect&>(*owner->Effects().front()).StartRound(), 2);
}

TEST_F(RoundCountingEffectsTest, AddRuneFailedRollIsLoggedAsInformation) {
    Place(209, {0, 0});
    RoundBegin(1);
    EXPECT_EQ(CountOnMachine(2), 0);
    // A failed roll is a normal outcome, so it is expected at Info level and not as an error.
    EXPECT_EQ(_log.Count(engine::LogLevel::Info, "EffectID: 509,添加失败(概率)"), 1);
}

TEST_F(RoundCountingEffectsTest, AppearFormWithARoundIntervalIsReported) {
    Place(213, {0, 0});
    // Row 513 combines the APPEAR trigger with an interval of 2. Such a rune acts at the moment of
    // placement, when no round can have passed, so the configuration is logged as an error.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "置入机台时,前置回合数必须是0"), 1);
    EXPECT_EQ(CountOnMachine(2), 0);  // the interval has not run at placement
}

TEST_F(RoundCountingEffectsTest, DisappearFormsActWhenTheRuneLeavesButNotWhenMergeReplaced) {
    const auto adder = Place(212, {0, 0});
    const auto destroyer = Place(214, {3, 3});
    Place(1, {1, 0});
    Remove(*adder);
    EXPECT_EQ(CountOnMachine(2), 1);
    EXPECT_EQ(CountOnMachine(1), 1);
    Remove(*destroyer);
    EXPECT_EQ(CountOnMachine(1), 0);

    const auto merged = Place(212, {2, 2});
    auto result = std::make_shared<BaseRune>(1);
    result->SetPos({2, 2});
    // The last argument marks the replacement as a merge. The replaced rune's DISAPPEAR effect
    // then stays silent, and the count of rune 2 remains at the one added earlier.
    Platform().AddOrReplaceRune(result, {}, true);
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(merged->MergeReplaced());
    EXPECT_EQ(CountOnMachine(2), 1);
}

TEST_F(RoundCountingEffectsTest, ToolRuneDestroysTheRuneOnTheCellItIsUsedOn) {
    const auto target = Place(1, {2, 1});
    const auto other = Place(1, {0, 0});
    // Row 511 names no rune in its parameters; the cell the tool is used on picks the victim, so
    // the same kind of rune at {0, 0} is left alone.
    UseOn(std::make_shared<BaseRune>(211), {2, 1});
    EXPECT_FALSE(OnMachine(*target));
    EXPECT_TRUE(OnMachine(*other));
}

TEST_F(RoundCountingEffectsTest, SelectionShowsItsOffersInARowAndRestartsAfterTheLast) {
    PickFirstDialogs dialogs;
    Battle().SetDialogs(&dialogs);
    const auto owner = Place(210, {3, 3});
    RoundBegin(1);
    EXPECT_TRUE(dialogs.titles.empty());
    // Both offers belong to this one round start: each is shown, answered and tapped in before the
    // checks below. Only after the second does the selection counter return to 0 and the countdown
    // to 2.
    RoundBegin(2);
    ASSERT_EQ(dialogs.titles.size(), 2u);
    EXPECT_EQ(dialogs.titles[0], "[T:0]:选择1/2");
    EXPECT_EQ(dialogs.titles[1], "[T:0]:选择2/2");
    EXPECT_EQ(dialogs.inserted, 2);
    EXPECT_EQ(CountOnMachine(2), 2);
    EXPECT_EQ(owner->EffectNeedRoundNum(), 2);
    EXPECT_EQ(static_cast<const SelectAddRuneByRoundEffect&>(*owner->Effects().front()).SelectCount(), 0);
    // The dialogs object is local to this test, so the battle must let go of its pointer before
    // the object is destroyed.
    Battle().SetDialogs(nullptr);
}

TEST_F(RoundCountingEffectsTest, TheIntervalStartSurvivesASave) {
    const auto owner = Place(208, {0, 0});
    SetRound(1);
    const Core::Archive::EffectArchive saved = owner->Effects().front()->CreateArchive();
    // The archive keeps the round in which the interval started, not the rounds left. Placed in
    // round 0 and read back in round 1, the effect works out 2 − (1 − 0) = 1.
    EXPECT_EQ(saved._intPar, std::vector<int>{0});

    auto resumed = std::make_shared<BaseRune>(208);
    resumed->Effects().front()->ApplyArchive(saved);
    EXPECT_EQ(resumed->EffectNeedRoundNum(), 1);
    Core::Archive::EffectArchive fresh = saved;
    // −1 in the archive stands for an interval that has not started, and it is read back as an
    // empty StartRound().
    fresh._intPar = {-1};
    auto unstarted = std::make_shared<BaseRune>(208);
    unstarted->Effects().front()->ApplyArchive(fresh);
    EXPECT_FALSE(static_cast<const RoundCountingEffect&>(*unstarted->Effects().front()).StartRound().has_value());
}

}  // namespace
