/*
 * Checks the stack of UI contents and the views that show them. Push finds or builds the view of
 * the content's class, places the content by layer and sets the view's order; Pop and PopAll take
 * contents out, hide their views and resume the one that comes to the top. A content pushed while
 * its class is already shown in front waits beneath, and takes the view over two frames after the
 * first closes. The tests read stack labels, listeners and the calls logged by RecordingView, and
 * step Frames wherever the work is deferred.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "UiTestFixture.h"
#include "framework/ui/UICamera.h"

namespace uitest {
namespace {

using Strings = std::vector<std::string>;

class UIManagerTest : public UiTest {};

TEST_F(UIManagerTest, RootHoldsCameraAndEventSystem) {
    engine::Node& root = Manager().UIRoot();
    EXPECT_EQ(root.Name(), "UIRoot");
    EXPECT_EQ(root.Parent(), nullptr);

    // Gives the root its third child, next to the camera and the event system.
    PushAs(Make<AlertUIContent>("a"));
    ASSERT_GE(root.ChildCount(), 3);
    EXPECT_EQ(root.Child(0).Name(), "UICamera");
    EXPECT_NE(root.Find("EventSystem"), nullptr);
    auto* camera = root.Child(0).GetComponent<Orvel::UIFramework::UICamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, &Manager().GetUICamera());
    EXPECT_EQ(camera->clearFlags, Orvel::UIFramework::UICamera::ClearFlags::DepthOnly);
    EXPECT_EQ(camera->cullingLayer, "UI");
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->depth, 2);
    EXPECT_EQ(camera->fieldOfView, 60);
}

TEST_F(UIManagerTest, ViewIsBuiltOnceUnderTheRootOnTheUiLayer) {
    auto first = Make<HomeMainUIContent>("h1");
    RecordingView* view = PushAs(first);
    ASSERT_NE(view, nullptr);
    engine::Node& node = view->GetNode();
    EXPECT_EQ(node.Name(), "HomeMainUIView");
    EXPECT_EQ(node.Parent(), &Manager().UIRoot());
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(view->UIContent, first);
    // The layer has to reach nested nodes as well, not just the top node of the view.
    for (engine::Node* n : {&node, node.Find("Panel"), node.Find("Panel/Button")}) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->Layer(), "UI") << n->Path();
    }
    EXPECT_EQ(Manager().FindDisplayUIView<HomeMainUIContent>(), view);

    UIManager::Pop(first);
    EXPECT_FALSE(node.ActiveSelf());
    EXPECT_EQ(Manager().FindDisplayUIView<HomeMainUIContent>(), nullptr);
    // Closing hides the view but keeps it, so it is no longer found as displayed and yet the same
    // object comes back here.
    EXPECT_EQ(Manager().FindOrCreateUIView<HomeMainUIContent>(nullptr), view);

    // The next content of the class reuses the same view object.
    RecordingView* again = PushAs(Make<HomeMainUIContent>("h2"));
    EXPECT_EQ(again, view);
    // Counting by name would reveal a second copy under the root even if Push returned the old
    // pointer.
    int viewsNamed = 0;
    for (int i = 0; i < Manager().UIRoot().ChildCount(); ++i)
        viewsNamed += Manager().UIRoot().Child(i).Name() == "HomeMainUIView";
    EXPECT_EQ(viewsNamed, 1);
    EXPECT_EQ(view->LabelsOf("Display"), (Strings{"h1", "h2"}));
}

TEST_F(UIManagerTest, ViewLoadFailureReturnsNullAndKeepsNothing) {
    auto screen = Make<HomeMainUIContent>("h");
    RecordingView* screenView = PushAs(screen);
    int displays = 0;
    // Attached after the screen was shown, so it counts only what the failing pushes would raise.
    Manager().OnViewDisplay.Attach([&](AbsUIContent&) { ++displays; });

    // No template at all, and a template without a view component.
    EXPECT_EQ(UIManager::Push(Make<MissingUIContent>("x")), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("View/DialogView/MissingDialogView"), std::string::npos) << errors.back();
    EXPECT_EQ(UIManager::Push(Make<BrokenUIContent>("y")), nullptr);
    EXPECT_NE(errors.back().find("View/DialogView/BrokenDialogView"), std::string::npos) << errors.back();

    EXPECT_EQ(StackLabels(), Strings{"h"});
    EXPECT_EQ(displays, 0);
    // A push that fails must leave the screen below running, so it must not have been paused.
    EXPECT_TRUE(screenView->LabelsOf("Pause").empty());
    EXPECT_EQ(Manager().FindOrCreateUIView<MissingUIContent>(nullptr), nullptr);
    EXPECT_EQ(Manager().FindOrCreateUIView<BrokenUIContent>(nullptr), nullptr);
    // Lets any pending destroy of a half-built view finish before the children are counted.
    Frames(1);
    EXPECT_EQ(Manager().UIRoot().ChildCount(), 3);  // camera, event system, the screen's view
}

TEST_F(UIManagerTest, DialogOverScreenIsDrawnAboveAndPausesTheScreen) {
    auto screen = Make<HomeMainUIContent>("h");
    auto dialog = Make<AlertUIContent>("a");
    RecordingView* screenView = PushAs(screen);
    RecordingView* dialogView = PushAs(dialog);
    ASSERT_NE(dialogView, nullptr);
    EXPECT_EQ(StackLabels(), (Strings{"h", "a"}));
    // Orders start at 10 and rise by 5 with each open content from the bottom, here 10 for h and
    // 15 for a.
    EXPECT_EQ(OrderOf(screenView), 10);
    EXPECT_EQ(OrderOf(dialogView), 15);
    EXPECT_EQ(screenView->LabelsOf("Pause"), Strings{"h"});
    EXPECT_TRUE(dialogView->LabelsOf("Pause").empty());
    EXPECT_EQ(dialogView->calls, (Strings{"BeforeDisplay:a", "Display:a"}));
}

TEST_F(UIManagerTest, BlockStaysAboveADialogPushedLater) {
    auto mask = Make<MaskUIContent>("m");
    auto dialog = Make<AlertUIContent>("a");
    RecordingView* maskView = PushAs(mask);
    RecordingView* dialogView = PushAs(dialog);
    // Labels run from the bottom up. The dialog came later, but its layer 2 is below the mask's 3,
    // so it goes in beneath.
    EXPECT_EQ(StackLabels(), (Strings{"a", "m"}));
    EXPECT_EQ(OrderOf(dialogView), 10);
    EXPECT_EQ(OrderOf(maskView), 15);
    // The dialog opened beneath a higher layer is paused at once.
    EXPECT_EQ(dialogView->LabelsOf("Pause"), Strings{"a"});
    EXPECT_TRUE(maskView->LabelsOf("Pause").empty());
}

TEST_F(UIManagerTest, SecondContentOfAnOpenDialogWaitsAndTakesOverTwoFramesAfterTheFirstCloses) {
    Strings displayed;
    Strings disabled;
    // The cast relies on the contents pushed in this test being LabelledContent.
    Manager().OnViewDisplay.Attach([&](AbsUIContent& c) { displayed.push_back(static_cast<LabelledContent&>(c).label); });
    Manager().OnViewDisable.Attach([&](AbsUIContent& c) { disabled.push_back(static_cast<LabelledContent&>(c).label); });

    auto first = Make<AlertUIContent>("a1");
    auto second = Make<AlertUIContent>("a2");
    RecordingView* view = PushAs(first);
    EXPECT_EQ(PushAs(second), view);
    // The second content goes in under the first, and Push returns the shared view although it
    // still shows a1.
    EXPECT_EQ(StackLabels(), (Strings{"a2", "a1"}));
    EXPECT_EQ(displayed, Strings{"a1"});
    EXPECT_EQ(view->UIContent, first);

    // Pop takes a1 off the stack and raises OnViewDisable at once, but the view stays active and
    // bound to a1 until the hand-over.
    UIManager::Pop(first);
    EXPECT_EQ(StackLabels(), Strings{"a2"});
    EXPECT_EQ(disabled, Strings{"a1"});
    EXPECT_TRUE(first->popping);  // closed for good, though its view still shows it
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    // The first of the two frames changes nothing; the second one shows a2.
    Frames(1);
    EXPECT_EQ(displayed, Strings{"a1"});
    Frames(1);
    EXPECT_EQ(displayed, (Strings{"a1", "a2"}));
    EXPECT_EQ(view->UIContent, second);
    EXPECT_TRUE(view->GetNode().ActiveSelf());
    // A hand-over: no exit for the first, no BeforeDisplay for the second.
    EXPECT_EQ(view->calls, (Strings{"BeforeDisplay:a1", "Display:a1", "Disable:a1", "Display:a2"}));
    // exit stays false because the view itself never closed, it only changed its content.
    EXPECT_FALSE(first->exit);
}

// Contents of the class pushed during the two frames of a hand-over wait beneath the one whose
// turn it is; each is shown once, in turn, and closing the last closes the view.
TEST_F(UIManagerTest, ContentsPushedDuringAHandOverAreShownInTurnAndTheLastClosesTheView) {
    Strings displayed;
    Manager().OnViewDisplay.Attach([&](AbsUIContent& c) { displayed.push_back(static_cast<LabelledContent&>(c).label); });
    auto a1 = Make<AlertUIContent>("a1");
    auto a2 = Make<AlertUIContent>("a2");
    auto a3 = Make<AlertUIContent>("a3");
    auto a4 = Make<AlertUIContent>("a4");
    RecordingView* view = PushAs(a1);
    PushAs(a2);
    UIManager::Pop(a1);
    // Halfway through the hand-over from a1 to a2, which is when a3 and a4 arrive.
    Frames(1);
    EXPECT_EQ(PushAs(a3), view);
    PushAs(a4);
    // Each new one goes to the bottom, so taking turns from the top keeps the order of pushing:
    // a2, a3, a4.
    EXPECT_EQ(StackLabels(), (Strings{"a4", "a3", "a2"}));
    Frames(1);
    EXPECT_EQ(view->UIContent, a2);

    for (const auto& [shown, next] : {std::pair{a2, a3}, std::pair{a3, a4}}) {
        // Closes whatever the view shows, as a button inside it would; two frames later the next
        // one must be there.
        UIManager::Pop(view->UIContent);
        EXPECT_TRUE(shown->popping);
        Frames(2);
        EXPECT_EQ(view->UIContent, next);
    }
    UIManager::Pop(view->UIContent);
    // One frame more than a hand-over takes, so a leftover one would show up in the displayed
    // list.
    Frames(3);
    EXPECT_EQ(displayed, (Strings{"a1", "a2", "a3", "a4"}));
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    // With nothing left waiting, a4 gets a real exit, unlike a content that hands its view over.
    EXPECT_TRUE(a4->exit);
}

// The content whose turn it is may be closed before its turn came: the view goes on to the next
// one (shown once, though two hand-overs are then pending) or, with none left, closes.
TEST_F(UIManagerTest, ContentClosedBeforeItsTurnCameHandsTheViewOnOrClosesIt) {
    auto a1 = Make<AlertUIContent>("a1");
    auto a2 = Make<AlertUIContent>("a2");
    auto a3 = Make<AlertUIContent>("a3");
    RecordingView* view = PushAs(a1);
    PushAs(a2);
    UIManager::Pop(a1);
    PushAs(a3);
    // a2 is closed while the view still shows a1 and waits to hand over to it, which leaves a3 as
    // the only candidate.
    UIManager::Pop(a2);
    Frames(3);
    // a2 is missing because it was never shown, and a3 appears once.
    EXPECT_EQ(view->LabelsOf("Display"), (Strings{"a1", "a3"}));
    EXPECT_EQ(view->UIContent, a3);
    EXPECT_EQ(StackLabels(), Strings{"a3"});

    UIManager::Pop(a3);
    Frames(3);
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_FALSE(view->GetNode().ActiveSelf());
}

TEST_F(UIManagerTest, PopAllDuringAHandOverClosesTheView) {
    auto a1 = Make<AlertUIContent>("a1");
    RecordingView* view = PushAs(a1);
    PushAs(Make<AlertUIContent>("a2"));
    UIManager::Pop(a1);
    PushAs(Make<AlertUIContent>("a3"));
    UIManager::PopAll();  // a scene change
    // The hand-over begun by popping a1 now finds an empty stack, so the view must end up hidden
    // without showing a2 or a3.
    Frames(3);
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_FALSE(view->GetNode().ActiveSelf());
    EXPECT_EQ(view->LabelsOf("Display"), Strings{"a1"});
}

TEST_F(UIManagerTest, WaitingContentClosedBeforeItsTurnIsNotShown) {
    auto first = Make<AlertUIContent>("a1");
    auto second = Make<AlertUIContent>("a2");
    RecordingView* view = PushAs(first);
    PushAs(second);
    UIManager::Pop(first);
    UIManager::Pop(second);
    EXPECT_TRUE(Manager().Stack().empty());
    // The stack empties at once, but the view is checked only after the time in which a2 would
    // have been shown.
    Frames(3);
    EXPECT_EQ(view->LabelsOf("Display"), Strings{"a1"});
    EXPECT_FALSE(view->GetNode().ActiveSelf());
}

TEST_F(UIManagerTest, ClosingAWaitingContentOnlyRemovesIt) {
    auto first = Make<AlertUIContent>("a1");
    auto second = Make<AlertUIContent>("a2");
    int disables = 0;
    Manager().OnViewDisable.Attach([&](AbsUIContent&) { ++disables; });
    RecordingView* view = PushAs(first);
    PushAs(second);
    UIManager::Pop(second);
    EXPECT_EQ(StackLabels(), Strings{"a1"});
    // a2 was never shown, so closing it raises no OnViewDisable and leaves the view with a1.
    EXPECT_EQ(disables, 0);
    EXPECT_EQ(view->UIContent, first);
    EXPECT_TRUE(view->GetNode().ActiveSelf());
}

TEST_F(UIManagerTest, BackKeyClosesTheTopDialogAndResumesTheViewBelow) {
    EXPECT_FALSE(UIManager::OnDeviceClickBack());  // empty stack

    auto screen = Make<HomeMainUIContent>("h");
    auto alert = Make<AlertUIContent>("a");
    auto notice = Make<NoticeUIContent>("n");
    RecordingView* screenView = PushAs(screen);
    RecordingView* alertView = PushAs(alert);
    RecordingView* noticeView = PushAs(notice);

    // Each press closes one content. With n gone the alert is on top again and resumes, and its
    // order stays 15 because nothing below it changed.
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(StackLabels(), (Strings{"h", "a"}));
    EXPECT_FALSE(noticeView->GetNode().ActiveSelf());
    EXPECT_EQ(alertView->LabelsOf("Resume"), Strings{"a"});
    EXPECT_EQ(OrderOf(alertView), 15);

    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(StackLabels(), Strings{"h"});
    EXPECT_EQ(screenView->LabelsOf("Resume"), Strings{"h"});

    // A full screen ignores the back key by default; no view handles the enter key by default.
    EXPECT_FALSE(UIManager::OnDeviceClickBack());
    EXPECT_FALSE(UIManager::OnDeviceClickEnter());
    EXPECT_EQ(StackLabels(), Strings{"h"});
    EXPECT_TRUE(screenView->GetNode().ActiveSelf());
}

TEST_F(UIManagerTest, PopByClassClosesTheTopOneOrAll) {
    auto screen = Make<HomeMainUIContent>("h");
    PushAs(screen);
    PushAs(Make<AlertUIContent>("a1"));
    PushAs(Make<NoticeUIContent>("n"));
    // With n in front of a1, this one goes on top of the stack instead of beneath a1.
    PushAs(Make<AlertUIContent>("a2"));
    EXPECT_EQ(StackLabels(), (Strings{"h", "a1", "n", "a2"}));

    UIManager::Pop<MaskUIContent>();  // none open: nothing happens
    EXPECT_EQ(StackLabels(), (Strings{"h", "a1", "n", "a2"}));

    // Takes only the topmost of the class, so a2 goes and a1 stays.
    UIManager::Pop<AlertUIContent>();
    EXPECT_EQ(StackLabels(), (Strings{"h", "a1", "n"}));

    PushAs(Make<AlertUIContent>("a3"));
    // With false the whole class is closed: a3 on the top and a1 beneath n.
    UIManager::Pop<AlertUIContent>(nullptr, false);
    EXPECT_EQ(StackLabels(), (Strings{"h", "n"}));
    auto* noticeView = dynamic_cast<RecordingView*>(Manager().FindDisplayUIView<NoticeUIContent>());
    ASSERT_NE(noticeView, nullptr);
    // With a1 gone n is second from the bottom, so its order falls from 20 to 15.
    EXPECT_EQ(OrderOf(noticeView), 15);
    EXPECT_FALSE(noticeView->LabelsOf("Resume").empty());
}

TEST_F(UIManagerTest, PopAllKeepsIgnoredClasses) {
    RecordingView* screenView = PushAs(Make<HomeMainUIContent>("h"));
    RecordingView* alertView = PushAs(Make<AlertUIContent>("a"));
    RecordingView* maskView = PushAs(Make<MaskUIContent>("m"));
    PushAs(Make<NoticeUIContent>("n"));

    // The stack is h, a, n, m here, since n went in under the mask. The two dialogs go, and the
    // mask moves down to 15.
    UIManager::PopAll({typeid(MaskUIContent), typeid(HomeMainUIContent)});
    EXPECT_EQ(StackLabels(), (Strings{"h", "m"}));
    EXPECT_FALSE(alertView->GetNode().ActiveSelf());
    EXPECT_TRUE(maskView->GetNode().ActiveSelf());
    EXPECT_EQ(OrderOf(screenView), 10);
    EXPECT_EQ(OrderOf(maskView), 15);
    EXPECT_TRUE(maskView->LabelsOf("Resume").empty());  // the top did not change

    UIManager::PopAll();
    EXPECT_TRUE(Manager().Stack().empty());
    EXPECT_FALSE(screenView->GetNode().ActiveSelf());
}

TEST_F(UIManagerTest, ViewThatDestroysItselfOnDisableIsRebuiltForTheNextContent) {
    auto battle = Make<BattleMainUIContent>("b1");
    UIView* view = UIManager::Push(battle);
    ASSERT_NE(view, nullptr);
    // The raw pointer must not be used once a frame has freed the view; this handle turns false
    // then and can still be asked.
    engine::Weak<UIView> handle(view);

    UIManager::Pop(battle);
    EXPECT_TRUE(view->GetNode().IsDestroyed());
    // The view is marked destroyed but not yet freed, and the lookup must not give it out any
    // more.
    EXPECT_EQ(Manager().FindOrCreateUIView<BattleMainUIContent>(nullptr), nullptr);
    Frames(1);
    EXPECT_FALSE(handle);

    UIView* rebuilt = UIManager::Push(Make<BattleMainUIContent>("b2"));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->GetNode().ActiveSelf());
    EXPECT_FALSE(rebuilt->GetNode().IsDestroyed());
}

TEST_F(UIManagerTest, ContentMayBeClosedFromInsideItsOwnDisplay) {
    // A listener that closes what was just shown, inside Push.
    auto alert = Make<AlertUIContent>("a");
    auto screen = Make<HomeMainUIContent>("h");
    RecordingView* screenView = PushAs(screen);
    Manager().OnViewDisplay.Attach([&](AbsUIContent& c) {
        // Runs while Push is still at work, so Pop is nested inside it; Push still returns the
        // view, by then hidden.
        if (&c == alert.get()) UIManager::Pop(alert);
    });
    RecordingView* alertView = PushAs(alert);
    ASSERT_NE(alertView, nullptr);
    EXPECT_EQ(StackLabels(), Strings{"h"});
    EXPECT_FALSE(alertView->GetNode().ActiveSelf());
    EXPECT_TRUE(alert->exit);
    // The screen gets its Resume although the dialog closed before Push had returned.
    EXPECT_EQ(screenView->LabelsOf("Resume"), Strings{"h"});
}

TEST_F(UIManagerTest, AnswerCallbackOpensTheNextDialogThenClosesItsOwn) {
    auto screen = Make<HomeMainUIContent>("h");
    auto question = Make<AlertUIContent>("q");
    auto notice = Make<NoticeUIContent>("n");
    PushAs(screen);
    RecordingView* questionView = PushAs(question);
    // What a yes button does: answer (which opens another dialog), then pop its own content.
    auto answer = [&] {
        // The notice lands above the question, so the Pop that follows closes a content that is no
        // longer on top.
        UIManager::Push(notice);
        UIManager::Pop(questionView->UIContent);
    };
    answer();
    EXPECT_EQ(StackLabels(), (Strings{"h", "n"}));
    EXPECT_FALSE(questionView->GetNode().ActiveSelf());
    auto* noticeView = Manager().FindDisplayUIView<NoticeUIContent>();
    ASSERT_NE(noticeView, nullptr);
    // The notice moves down into the question's place, from 20 to 15.
    EXPECT_EQ(OrderOf(noticeView), 15);
    EXPECT_EQ(noticeView->UIContent, notice);
}

TEST_F(UIManagerTest, ResetDestroysTheRoot) {
    // Held weakly, so the test can see the root go without keeping it alive.
    engine::Weak<engine::Node> root(&Manager().UIRoot());
    PushAs(Make<AlertUIContent>("a"));
    UIManager::ResetState();
    Frames(1);
    EXPECT_FALSE(root);
    EXPECT_TRUE(Manager().Stack().empty());
    // Asking again after the reset yields a new root, so the manager remains usable.
    EXPECT_EQ(Manager().UIRoot().Name(), "UIRoot");
}

}  // namespace
}  // namespace uitest
