/*
 * Plays the opening comic's view with its configured panels and checks when it accepts taps, how
 * panels move, flash, clear and dim, and what its end leaves behind. SetUp pushes the content,
 * which brings in the first panel at once, and keeps the resulting view. The tests then call the
 * view's click handler directly and step time to chosen moments on either side of a limit. The end
 * shows in two places: the played flag in PPW and the counter raised by the content's callback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/ConfigData/Conf_OpeningComic.h"
#include "config/TablestoreSingle.h"
#include "core/archive/PPW.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"
#include "screens/ScreenTestKit.h"
#include "screens/comic/OpeningComicItem.h"
#include "screens/comic/OpeningComicOverView.h"
#include "screens/comic/OpeningComicUIContent.h"

namespace {

using Orvel::UIFramework::UIManager;

// The shipped comic: 10001 (0.5 s) → 10002 (0.5 s) → 10003 (0.6 s, flashes twice over 1 s) →
// 10004 (0.5 s, clears first) → 10005 (0.6 s, dims first, last).
class OpeningComicTest : public gametest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        content = std::make_shared<OpeningComicUIContent>([this] { ++closed; });
        // The cast yields null if the push failed or made another view; the last logged error then
        // explains why. A fatal failure in SetUp keeps the test body from running.
        view = dynamic_cast<OpeningComicOverView*>(UIManager::Push(content));
        ASSERT_NE(view, nullptr) << (errors.empty() ? "" : errors.back());
    }

    // 0 means no panel is current, as after the last tap.
    int Current() const { return view->CurrentData() ? view->CurrentData()->id() : 0; }
    bool Played() const { return PPW::GetBool("Played_OpeningComic"); }
    // Taps and waits until the panel has come in.
    void TapAndWait() {
        // A tap during the panel's move, flashes or the pause after them is dropped, so waiting
        // here makes sure the next tap counts.
        view->NextClick();
        ASSERT_TRUE(Until([this] { return !view->ItemShowing(); }));
    }

    std::shared_ptr<OpeningComicUIContent> content;
    OpeningComicOverView* view = nullptr;
    // A count rather than a flag, so that a second close would be noticed.
    int closed = 0;
};

TEST_F(OpeningComicTest, TapsAreIgnoredWhileAPanelComesInAndHalfASecondAfter) {
    EXPECT_EQ(Current(), 10001);
    EXPECT_TRUE(view->ItemShowing());
    Seconds(0.3f);  // moving
    view->NextClick();
    EXPECT_EQ(Current(), 10001);
    Seconds(0.5f);  // arrived, within the 0.5 s after
    view->NextClick();
    EXPECT_EQ(Current(), 10001);
    // Now 0.3 + 0.5 + 0.3 = 1.1 s in, past the 0.5 s move and the 0.5 s pause.
    Seconds(0.3f);
    EXPECT_FALSE(view->ItemShowing());
    view->NextClick();
    EXPECT_EQ(Current(), 10002);
    EXPECT_EQ(view->ItemCount(), 2);
}

TEST_F(OpeningComicTest, APanelMovesFromItsStartToItsEndPositionAtNativeSize) {
    auto* item = UiNode("OpeningComicOverView/Content")->GetComponentInChildren<OpeningComicItem>();
    ASSERT_NE(item, nullptr);
    engine::Node* panel = &item->GetNode();
    // Read before the test runs a frame, so this is still the start position.
    EXPECT_EQ(panel->Rect().AnchoredPosition(), (engine::Vector2{-1200, 560}));
    EXPECT_EQ(panel->Rect().SizeDelta(), (engine::Vector2{980, 540}));
    // Longer than the 0.5 s move, so the panel has arrived.
    Seconds(0.6f);
    EXPECT_EQ(panel->Rect().AnchoredPosition(), (engine::Vector2{0, 560}));
}

TEST_F(OpeningComicTest, AFlashingPanelKeepsTapsOffForItsFlashes) {
    ASSERT_TRUE(Until([this] { return !view->ItemShowing(); }));
    TapAndWait();
    // Tapped without waiting, because the times below count from the moment 10003 starts.
    view->NextClick();
    ASSERT_EQ(Current(), 10003);
    auto* panel = UiNode("OpeningComicOverView/Content")->GetComponentsInChildren<OpeningComicItem>().back();
    Seconds(0.6f + 0.5f);  // moved, then faded out once
    EXPECT_LT(panel->image->GetColor().a, 0.1f);
    // 1.6 s in: the first flash has faded back in.
    Seconds(0.5f);
    EXPECT_GT(panel->image->GetColor().a, 0.9f);
    // move 0.6 + two flashes of 2 × 0.5 s + the 0.5 s after = 3.1 s
    Seconds(1.3f);  // 2.9 s in
    EXPECT_TRUE(view->ItemShowing());
    // 3.2 s in, just past the 3.1 s.
    Seconds(0.3f);
    EXPECT_FALSE(view->ItemShowing());
}

TEST_F(OpeningComicTest, TheComicMarksItselfPlayedOnlyAtItsEndAndClosesOnce) {
    // 10001 is already up from SetUp, so the two taps after this wait bring in 10002 and 10003.
    ASSERT_TRUE(Until([this] { return !view->ItemShowing(); }));
    TapAndWait();
    TapAndWait();
    EXPECT_EQ(view->ItemCount(), 3);
    TapAndWait();  // 10004 clears the three panels first
    EXPECT_EQ(Current(), 10004);
    EXPECT_EQ(view->ItemCount(), 1);
    TapAndWait();  // 10005 brings up the mask over 10004
    EXPECT_TRUE(ActiveAt("OpeningComicOverView/Content/Mask"));
    EXPECT_FALSE(Played());

    view->NextClick();  // the last tap
    // The current panel is cleared at once, while the played flag and the callback follow only
    // after the closing delay.
    EXPECT_EQ(view->CurrentData(), nullptr);
    EXPECT_FALSE(ActiveAt("OpeningComicOverView/Content/Mask"));
    view->NextClick();  // ignored
    Seconds(0.75f);     // max move time 0.6 + 0.2 = 0.8 s
    EXPECT_FALSE(Played());
    EXPECT_EQ(closed, 0);
    // 0.85 s after the last tap, just past the 0.8 s.
    Seconds(0.1f);
    EXPECT_TRUE(Played());
    EXPECT_EQ(closed, 1);
    // Leaves time for a second close, which the ignored tap could otherwise have started.
    Seconds(2);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(UIManager::Ins().Stack().empty());
}

TEST_F(OpeningComicTest, LeavingEarlyDoesNotCountAsPlayed) {
    Seconds(1);
    UIManager::PopAll({});
    // Far longer than the closing delay, so a finish still pending after the view was popped would
    // show up here. The callback thus reports the comic's end, not just any removal of the view.
    Seconds(3);
    EXPECT_FALSE(Played());
    EXPECT_EQ(closed, 0);
}

}  // namespace
