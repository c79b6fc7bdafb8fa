/*
 * Checks the tween shortcuts for layout, colour and opacity by starting them on real nodes and
 * stepping the fixture's clock. Tests that look at a value midway set linear easing, so the number
 * can be worked out by hand; end values are read after stepping past the duration. The later tests
 * cover lifetime and time: a tween must end when its target is destroyed, and must follow the time
 * scale unless told otherwise.
 */
#include "engine/tween/NodeTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenTestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

class NodeTweensTest : public test::TweenTestFixture {};

TEST_F(NodeTweensTest, InstallIsIdempotentAndMakesTheManagerCurrent) {
    EXPECT_EQ(&Tweens::Install(runtime), &tweens);
    EXPECT_EQ(TweenManager::Current(), &tweens);
}

TEST_F(NodeTweensTest, LayoutShortcutsDriveTheRectTransform) {
    Node& node = Node::Create("Cell");
    node.Rect().SetAnchoredPosition({100, 0});
    DOAnchorPos(node, {200, 50}, 0.5f).SetEase(Ease::Linear);
    DOScale(node, 2.0f, 0.5f).SetEase(Ease::Linear);
    DORotate(node, -20, 0.5f).SetEase(Ease::Linear);
    DOSizeDelta(node, {300, 300}, 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 seconds: x is midway from 100 to 200, scale from 1 to 2, rotation from 0 to
    // -20. The width starts at 100, so it reaches 100 + (300 - 100) / 2 = 200.
    StepSeconds(0.25f);
    EXPECT_NEAR(node.Rect().AnchoredPosition().x, 150, 1e-3f);
    EXPECT_NEAR(node.Rect().AnchoredPosition().y, 25, 1e-3f);
    EXPECT_NEAR(node.Rect().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(node.Rect().LocalScale().z, 1.5f, 1e-4f);
    EXPECT_NEAR(node.Rect().LocalRotation(), -10, 1e-3f);
    EXPECT_NEAR(node.Rect().SizeDelta().x, 200, 1e-3f);
    StepSeconds(0.5f);
    // Exact equality: the last update must write the target itself, not a value near it.
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vector2{200, 50}));
    EXPECT_EQ(node.Rect().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(NodeTweensTest, AxisShortcutsLeaveTheOtherAxisAlone) {
    Node& node = Node::Create("Cell");
    node.Rect().SetAnchoredPosition({0, 7});
    // The tween may write only x and has to take y afresh at each step; with a remembered start
    // position y would jump back to 7.
    DOAnchorPosX(node, 150, 0.2f);
    StepSeconds(0.1f);
    node.Rect().SetAnchoredPosition({node.Rect().AnchoredPosition().x, 9});  // someone else moves y
    StepSeconds(0.2f);
    EXPECT_EQ(node.Rect().AnchoredPosition(), (Vector2{150, 9}));
}

TEST_F(NodeTweensTest, MoveReachesAPositionInCanvasSpaceUnderAMovedParent) {
    Node& parent = Node::Create("Parent");
    parent.Rect().SetAnchoredPosition({-200, 300});
    parent.Rect().SetLocalScale({2, 2, 1});
    Node& child = Node::Create("Child", &parent);
    // The target is not a local position. Under this parent a local offset of (150, 50) gives -200
    // + 2 * 150 = 100 and 300 + 2 * 50 = 400.
    DOMove(child, {100, 400}, 0.3f);
    StepSeconds(0.5f);
    EXPECT_NEAR(child.Rect().WorldPosition().x, 100, 1e-2f);
    EXPECT_NEAR(child.Rect().WorldPosition().y, 400, 1e-2f);
}

TEST_F(NodeTweensTest, ColourAndFadeShortcuts) {
    Node& node = Node::Create("Picture");
    Graphic& graphic = node.AddComponent<Graphic>();
    CanvasGroup& group = node.AddComponent<CanvasGroup>();
    graphic.SetColor(Color::White());
    DOColor(graphic, Color{1, 0, 0, 1}, 0.4f).SetEase(Ease::Linear);
    DOFade(group, 0, 0.4f).SetEase(Ease::Linear);
    StepSeconds(0.2f);
    EXPECT_NEAR(graphic.GetColor().g, 0.5f, 1e-4f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    StepSeconds(0.3f);
    EXPECT_EQ(graphic.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(group.alpha, 0);

    DOFade(graphic, 0.25f, 0.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(graphic.GetColor(), (Color{1, 0, 0, 0.25f}));
}

TEST_F(NodeTweensTest, TweenOfADestroyedNodeEndsSilently) {
    Node& node = Node::Create("Doomed");
    int completed = 0;
    int killed = 0;
    // The two counters tell the endings apart: losing the target kills the tween without
    // completing it.
    TweenHandle h = DOScale(node, 3.0f, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    StepSeconds(0.1f);
    Node::Destroy(node);  // marked now, released at the end of the frame
    StepFrames(3);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(NodeTweensTest, DestroyedTargetInsideASequenceStopsOnlyItsTween) {
    Node& doomed = Node::Create("Copy");
    Node& kept = Node::Create("Cell");
    int ends = 0;
    Sequence s = Sequence::Create();
    // The joined tweens run side by side and the callback follows them. 0.35 seconds pass in all,
    // so it must have run although one tween lost its target.
    s.Append(DOAnchorPosX(doomed, 100, 0.2f)).Join(DOAnchorPosX(kept, 100, 0.2f)).AppendCallback([&] { ++ends; });
    StepSeconds(0.05f);
    Node::Destroy(doomed);
    StepSeconds(0.3f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(kept.Rect().AnchoredPosition().x, 100);
}

TEST_F(NodeTweensTest, CustomValueIsTiedToItsComponent) {
    Node& node = Node::Create("Holder");
    CanvasGroup& group = node.AddComponent<CanvasGroup>();
    float value = 0;
    TweenHandle h = DOValue(group, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
    StepSeconds(0.1f);
    // Only the component goes, the node stays. The getter and setter touch just a local variable,
    // so the tie to the component is what stops the tween.
    engine::Destroy(group);
    const float before = value;
    StepFrames(2);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(value, before);
}

TEST_F(NodeTweensTest, TweensFollowTheTimeScaleUnlessUnscaled) {
    Node& node = Node::Create("Cell");
    float real = 0;
    TweenHandle scaled = DOAnchorPosX(node, 100, 1).SetEase(Ease::Linear);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 100.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    StepFrame(0.05f);  // the new scale applies from this frame
    StepFrame(0.1f);
    StepFrame(0.1f);
    // Scaled time is (0.05 + 0.1 + 0.1) * 0.5 = 0.125 seconds, so x is at 12.5 of 100. The
    // unscaled tween has seen 0.25 seconds and is at 25.
    EXPECT_NEAR(node.Rect().AnchoredPosition().x, 12.5f, 1e-3f);
    EXPECT_NEAR(real, 25, 1e-3f);
    EXPECT_TRUE(scaled.IsActive());
}

}  // namespace
}  // namespace engine
