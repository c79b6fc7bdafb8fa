// The tutorial on the real game: a fresh profile plays its first battle through the guide by
// tapping only what the guide lets through, and a mechanic's flow runs the first time its event
// comes. Both are stored as finished and do not come back at the next start.

#include <gtest/gtest.h>

#include <string>

#include "core/archive/PPW.h"
#include "core/battle/BattleManager.h"
#include "core/battle/BattleStateEnum.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/Node.h"
#include "framework/ui/UIManager.h"
#include "guide/GuideFlow.h"
#include "guide/GuideMagr.h"
#include "guide/steps/BaseStep.h"
#include "guide/triggers/BaseTrigger.h"
#include "screens/HostedGame.h"
#include "screens/battle/BattleMainRunePlatformLayer.h"
#include "screens/battle/BattleMainUIView.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

namespace gametest {
namespace {

using Orvel::UIFramework::UIManager;

constexpr const char* kSpinButton = "BattleMainUIView/BottomLayer/LottoBtn";
constexpr const char* kSettingButton = "BattleMainUIView/Top/SettingButton";
// Longer than an overlay's entrance (0.25 s) plus the shipped idle time (GuideMinIdleTime 0.5 s).
constexpr float kPastIdle = 1.0f;

class GuideIntegrationTest : public HostedGameTest {
protected:
    // Opens the profile with the comic already watched (it is not what these tests are about).
    void OpenReturningFromTheComic() {
        ASSERT_TRUE(Open());
        PPW::SetBool("Played_OpeningComic", true);
    }

    static bool Shown(const char* contentClass) { return UIManager::Ins().FindDisplayUIViewByClassName(contentClass) != nullptr; }
    static BattleManager* Battle() { return BattleManager::HasIns() ? BattleManager::Ins() : nullptr; }
    static bool InState(BattleStateEnum state) { return Battle() != nullptr && Battle()->BattleState() == state; }
    static GuideFlowType GuidingType() {
        const GuideFlow* flow = GuideMagr::Ins().GuidingFlow();
        return flow != nullptr ? flow->FlowType() : static_cast<GuideFlowType>(0);
    }
    static int CurrentStep() {
        const GuideFlow* flow = GuideMagr::Ins().GuidingFlow();
        return flow != nullptr && flow->Step() != nullptr ? flow->Step()->Data().id() : 0;
    }

    void StartBattle() {
        Start();
        ASSERT_TRUE(Until([this] { return HomeShown(); }, 60 * 30));
        ASSERT_TRUE(Press("HomeMainUIView/Bottom/BattleButton"));
        ASSERT_TRUE(Until([] { return Battle() != nullptr && Shown("BattleMainUIContent"); }, 60 * 20));
    }

    // The content the overlay shows and has not begun to close, or null.
    static const Orvel::UIFramework::AbsUIContent* Showing(const char* overlay) {
        const auto* view = UIManager::Ins().FindDisplayUIViewByClassName(overlay);
        return view != nullptr && view->UIContent && !view->UIContent->popping ? view->UIContent.get() : nullptr;
    }

    // Waits for the overlay, checks that a tap beside it right away does nothing, then taps
    // `path` once the idle time has passed; the overlay's content must then close.
    void TapThrough(const char* overlay, const std::string& path) {
        ASSERT_TRUE(Until([overlay] { return Showing(overlay) != nullptr; }, 60 * 5)) << overlay << " at step " << CurrentStep();
        const Orvel::UIFramework::AbsUIContent* shown = Showing(overlay);
        Tap(kSettingButton);
        EXPECT_FALSE(Shown("SettingUIContent")) << "a tap beside " << overlay << " reached the screen";
        Seconds(kPastIdle);
        Tap(path);
        // Gone means off the screen (its exit played); the same overlay may come straight back
        // for the next step with another content.
        ASSERT_TRUE(Until([overlay, shown] {
            const auto* view = UIManager::Ins().FindDisplayUIViewByClassName(overlay);
            return view == nullptr || view->UIContent.get() != shown;
        }, 60)) << overlay << " did not close";
    }

    // Spins as a player does until the rune offer comes.
    void SpinUntilTheOffer() {
        ASSERT_TRUE(Until(
            [this] {
                if (Shown("SelectRuneUIContent")) return true;
                if (Shown("ObtainPropsUIContent")) Press("ObtainPropsDialogView/Panel/Buttons/CollectButton");
                if (InState(BattleStateEnum::RoleRound) && !Shown("GuideMaskUIContent")) Tap(kSpinButton);
                return false;
            },
            60 * 60));
    }
};

TEST_F(GuideIntegrationTest, TheFirstBattleIsPlayedThroughTheGuideOnceOnly) {
    OpenReturningFromTheComic();
    StartBattle();
    ASSERT_EQ(GuidingType(), GuideFlowType::BattleGuide);

    // The welcome: the spin button under the bubble does nothing.
    ASSERT_TRUE(Until([] { return Shown("GuideTalkUIContent") && InState(BattleStateEnum::RoleRound); }, 60 * 10));
    Tap(kSpinButton);
    Frames(5);
    EXPECT_TRUE(InState(BattleStateEnum::RoleRound)) << "the spin button reached through the talk bubble";
    TapThrough("GuideTalkUIContent", "GuideTalkBlockView/Mask");
    TapThrough("GuidePictureUIContent", "GuidePictureBlockView/Mask");

    // The finger on the spin button: the button is the one control that passes.
    ASSERT_TRUE(Until([] { return Shown("GuideButtonUIContent"); }, 60));
    EXPECT_TRUE(ActiveAt("GuideButtonBlockView/Finger"));
    TapThrough("GuideButtonUIContent", kSpinButton);
    EXPECT_FALSE(InState(BattleStateEnum::RoleRound)) << "the guided spin did not spin";

    SpinUntilTheOffer();
    TapThrough("GuideHighlightAreaUIContent", "GuideHighlightAreaBlockView/Mask");
    TapThrough("GuideHighlightAreaUIContent", "GuideHighlightAreaBlockView/Mask");
    TapThrough("GuideButtonUIContent", "SelectRuneDialogView/Panel/Buttons/SelectButton");
    EXPECT_NE(RunePlatform::Current()->SelectingRune(), nullptr) << "the guided select button did not choose";
    TapThrough("GuideTalkUIContent", "GuideTalkBlockView/Mask");

    // The chosen rune goes on a lit cell; the guide then says its last word.
    auto* view = dynamic_cast<BattleMainUIView*>(UIManager::Ins().FindDisplayUIViewByClassName("BattleMainUIContent"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until([view] { return !view->runePlatformLayer->StressedViews().empty(); }, 60 * 5));
    TapNode(view->runePlatformLayer->StressedViews().front()->GetNode());
    TapThrough("GuideTalkUIContent", "GuideTalkBlockView/Mask");

    ASSERT_TRUE(Until([] { return !GuideMagr::Ins().Guiding(); }, 60));
    EXPECT_TRUE(PPW::GetBool("BattleGuide_Finish"));
    EXPECT_EQ(GuideMagr::Ins().Flow(GuideFlowType::BattleGuide), nullptr);
    // The mechanics' flows wait again.
    ASSERT_NE(GuideMagr::Ins().Flow(GuideFlowType::RuneCanMerge), nullptr);
    EXPECT_TRUE(GuideMagr::Ins().Flow(GuideFlowType::RuneCanMerge)->Step()->Trigger()->Listening());
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // The next start: no first-battle guide, the battle plays untouched.
    Close();
    ASSERT_TRUE(Open());
    StartBattle();
    EXPECT_EQ(GuideMagr::Ins().Flow(GuideFlowType::BattleGuide), nullptr);
    ASSERT_TRUE(Until([] { return InState(BattleStateEnum::RoleRound); }, 60 * 10));
    Seconds(1);
    EXPECT_FALSE(Shown("GuideTalkUIContent"));
    Tap(kSpinButton);
    EXPECT_FALSE(InState(BattleStateEnum::RoleRound));
}

TEST_F(GuideIntegrationTest, TheMergeFlowRunsTheFirstTimeACellLightsAsMergeable) {
    OpenReturningFromTheComic();
    PPW::SetBool("BattleGuide_Finish", true);
    StartBattle();
    ASSERT_TRUE(Until([] { return InState(BattleStateEnum::RoleRound); }, 60 * 10));
    EXPECT_FALSE(GuideMagr::Ins().Guiding());

    // A cell lights up as mergeable, as it does when a chosen rune could merge there.
    RuneMono* cell = RuneMonoPlatform::Current()->Item(0);
    ASSERT_NE(cell, nullptr);
    cell->ApplyStress(true, false);
    EXPECT_EQ(GuidingType(), GuideFlowType::RuneCanMerge);
    TapThrough("GuidePictureUIContent", "GuidePictureBlockView/Mask");
    ASSERT_TRUE(Until([] { return Shown("GuideHighlightAreaUIContent"); }, 60));
    Frames(3);
    // The lit cell is lifted above the overlay; the spin button stays covered.
    Tap(kSpinButton);
    EXPECT_TRUE(InState(BattleStateEnum::RoleRound));
    TapThrough("GuideHighlightAreaUIContent", "GuideHighlightAreaBlockView/Mask");
    ASSERT_TRUE(Until([] { return !GuideMagr::Ins().Guiding(); }, 60));
    EXPECT_TRUE(PPW::GetBool("RuneCanMerge_Finish"));

    // The same event later starts nothing.
    cell->ClearStressState();
    cell->ApplyStress(true, false);
    Seconds(1);
    EXPECT_FALSE(GuideMagr::Ins().Guiding());
    EXPECT_FALSE(Shown("GuidePictureUIContent"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    Close();
    ASSERT_TRUE(Open());
    Start();
    ASSERT_TRUE(Until([this] { return HomeShown(); }, 60 * 30));
    EXPECT_EQ(GuideMagr::Ins().Flow(GuideFlowType::RuneCanMerge), nullptr);
    EXPECT_NE(GuideMagr::Ins().Flow(GuideFlowType::RuneCanUsed), nullptr);
}

}  // namespace
}  // namespace gametest
