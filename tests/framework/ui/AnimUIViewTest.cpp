/*
 * Checks views that play one clip when shown and another when closed. Push starts the display clip
 * and Pop the disable clip; the content's enter or exit callbacks run when the clip ends, and a
 * canvas group, where the view has one, blocks input until then. A closing content stays in the
 * stack while its exit clip plays. Cutting a clip short completes its end steps at once, so that
 * callbacks are neither lost nor run twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/AnimUIView.h"

namespace uitest {
namespace {

using Orvel::UIFramework::AnimUIView;
using Strings = std::vector<std::string>;

class AnimUIViewTest : public UiTest {
protected:
    // Pushes and counts the content's enter and exit callbacks.
    AnimUIView* PushCounted(const std::shared_ptr<FadeUIContent>& content) {
        // Added before Push so that no end can be missed; both counters are shared by the contents
        // pushed through here.
        content->AddEnterAnimEndCallback([this](AbsUIContent&) { ++entered; });
        content->AddExitAnimEndCallback([this](AbsUIContent&) { ++exited; });
        return dynamic_cast<AnimUIView*>(UIManager::Push(content));
    }
    // Dereferences the group, so it suits only views that have one; the slide view below does not.
    static bool Interactable(AnimUIView* view) { return view->canvasGroup->interactable; }
    static engine::Animation& Player(AnimUIView* view) { return *view->GetComponent<engine::Animation>(); }

    int entered = 0;
    int exited = 0;
};

// Display lasts 0.5 s (30 frames), Disable 0.25 s (15 frames).
TEST_F(AnimUIViewTest, EnterAndExitEndAfterTheirClipsWithInputBlockedMeanwhile) {
    auto fade = Make<FadeUIContent>("f");
    AnimUIView* view = PushCounted(fade);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->canvasGroup, nullptr);
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    EXPECT_TRUE(Player(view).IsPlaying("Display"));
    EXPECT_FALSE(Interactable(view));

    // 25 of the 30 frames, so the clip is still running; the next wait allows up to 10 more for
    // its end.
    Frames(25);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(fade->enter);
    EXPECT_FALSE(Interactable(view));
    EXPECT_TRUE(Runtime().RunHeadlessUntil([&] { return entered == 1; }, 10));
    EXPECT_TRUE(fade->enter);
    EXPECT_TRUE(Interactable(view));

    UIManager::Pop(fade);
    EXPECT_TRUE(fade->popping);
    EXPECT_EQ(StackLabels(), Strings{"f"});  // stays until its exit clip ended
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    EXPECT_TRUE(Player(view).IsPlaying("Disable"));
    EXPECT_FALSE(Interactable(view));

    // 10 of the 15 exit frames, so the content has not left yet.
    Frames(10);
    EXPECT_EQ(exited, 0);
    EXPECT_TRUE(Runtime().RunHeadlessUntil([&] { return exited == 1; }, 10));
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    EXPECT_TRUE(Manager().Stack().empty());
    // Input is given back even though the node is now hidden, since the same view object can be
    // shown again.
    EXPECT_TRUE(Interactable(view));
    EXPECT_FALSE(view->IsPlayingClip());
    // Long enough for either clip to run through once more, which shows that no end step is
    // repeated.
    Frames(30);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(AnimUIViewTest, ClipNamesComeFromTheTemplate) {
    auto* view = dynamic_cast<AnimUIView*>(UIManager::Push(Make<SlideUIContent>("s")));
    ASSERT_NE(view, nullptr);
    // This template swaps the two names, so showing the view plays the clip called Disable.
    EXPECT_EQ(view->displayAnimName, "Disable");
    EXPECT_EQ(view->disableAnimName, "Display");
    EXPECT_TRUE(view->GetComponent<engine::Animation>()->IsPlaying("Disable"));
    EXPECT_EQ(view->canvasGroup, nullptr);  // optional
    EXPECT_TRUE(Runtime().RunHeadlessUntil([&] { return Manager().Stack().back()->enter; }, 20));
}

TEST_F(AnimUIViewTest, InterruptedClipsCompleteTheirEndStepsAtOnce) {
    auto first = Make<FadeUIContent>("f1");
    AnimUIView* view = PushCounted(first);
    Frames(5);

    // Closing during the enter clip: the enter steps complete, then the exit clip plays.
    UIManager::Pop(first);
    // Only 5 of the 30 enter frames have passed, so this callback was run by Pop itself.
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(first->enter);
    EXPECT_EQ(exited, 0);
    EXPECT_TRUE(Player(view).IsPlaying("Disable"));
    Frames(5);

    // Opening the same dialog again during the exit clip completes the first one's exit.
    auto second = Make<FadeUIContent>("f2");
    // No frame passes here: Push finishes f1's exit, takes it off the stack and shows f2 in the
    // same view.
    EXPECT_EQ(UIManager::Push(second), view);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(StackLabels(), Strings{"f2"});
    EXPECT_EQ(view->UIContent, second);
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    EXPECT_TRUE(Player(view).IsPlaying("Display"));
    EXPECT_FALSE(Interactable(view));
    EXPECT_TRUE(Runtime().RunHeadlessUntil([&] { return second->enter; }, 40));
    // A leftover end step of f1's exit would have hidden the view that f2 now uses.
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    EXPECT_EQ(exited, 1);
}

TEST_F(AnimUIViewTest, ExitCallbackMayOpenTheSameDialogAgain) {
    auto first = Make<FadeUIContent>("f1");
    auto second = Make<FadeUIContent>("f2");
    AnimUIView* view = PushCounted(first);
    // Push runs here in the middle of the first content's exit, whose remaining steps must not
    // hide the view again.
    first->AddExitAnimEndCallback([&](AbsUIContent&) { UIManager::Push(second); });
    // More than the 30 enter frames, so Pop starts from a view that is fully shown.
    Frames(40);
    UIManager::Pop(first);
    EXPECT_TRUE(Runtime().RunHeadlessUntil([&] { return exited == 1; }, 20));
    EXPECT_EQ(StackLabels(), Strings{"f2"});
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    EXPECT_TRUE(Runtime().RunHeadlessUntil([&] { return second->enter; }, 40));
    EXPECT_TRUE(view->GetNode().ActiveSelf());
}

TEST_F(AnimUIViewTest, ClosingContentIsOrderedJustBelowTheNextOpenOne) {
    UIView* screenView = UIManager::Push(Make<HomeMainUIContent>("h"));
    auto fade = Make<FadeUIContent>("f");
    AnimUIView* fadeView = PushCounted(fade);
    UIView* alertView = UIManager::Push(Make<AlertUIContent>("a"));
    EXPECT_EQ(OrderOf(screenView), 10);
    EXPECT_EQ(OrderOf(fadeView), 15);
    EXPECT_EQ(OrderOf(alertView), 20);

    UIManager::Pop(fade);
    EXPECT_EQ(StackLabels(), (Strings{"h", "f", "a"}));
    EXPECT_EQ(OrderOf(screenView), 10);
    // A closing content takes no step of 5 for itself: the alert drops from 20 to 15 and the fade
    // sits one below it.
    EXPECT_EQ(OrderOf(fadeView), 14);
    EXPECT_EQ(OrderOf(alertView), 15);
}

TEST_F(AnimUIViewTest, ViewHiddenFromOutsideClosesWithoutAClip) {
    auto fade = Make<FadeUIContent>("f");
    AnimUIView* view = PushCounted(fade);
    Frames(40);
    // Hidden without the manager knowing, so Pop runs the exit steps at once and no frame is
    // needed.
    view->GetNode().SetActive(false);
    UIManager::Pop(fade);
    EXPECT_EQ(exited, 1);
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_FALSE(view->IsPlayingClip());
}

}  // namespace
}  // namespace uitest
