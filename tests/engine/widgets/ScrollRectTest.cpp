// Scroll views: dragging the content, the normalised position, clamping and elastic return,
// the wheel, and the change notification.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

class ScrollRectTest : public testing::UiTest {
protected:
    void SetUp() override {
        Node& viewportNode = Box("Viewport", {0, 0, 400, 400});
        viewportNode.AddComponent<RectMask>();
        viewport = &viewportNode;
        content = &Node::Create("Content", viewport);
        // Anchored along the viewport's top edge with a top-centre pivot, the content is as wide
        // as the viewport and 1000 high. An anchored y of 0 therefore lines up both tops, and 1000
        // - 400 = 600 is the whole scroll range used below.
        content->Rect().SetAnchors({0, 1}, {1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, 1000});
        scroll = &viewportNode.AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->horizontal = false;
        // Without inertia the content stays where the pointer leaves it, so the position can be
        // compared exactly after release.
        scroll->inertia = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p.y); });
    }
    Node* viewport = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> reported;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndThePosition) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Down({200, 100});
    Move({200, 150});
    Move({200, 400});
    // The drag counts from the press at y 100, not from the first move: 400 - 100 = 300.
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 300);
    Up({200, 400});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 300.0f / 600, 1e-4);
    // A frame runs before the reports are read, so a notification sent during the frame counts
    // too.
    runtime.StepHeadless();
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.5f, 1e-4);

    // The normalised position runs from 1 at the top to 0 at the bottom, the reverse of the
    // anchored y.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 600);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdgesAndElasticSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Down({200, 300});
    // This pulls 290 down from a content already at its top, which would leave a gap above it.
    Move({200, 10});
    Up({200, 10});
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 0) << "cannot pull past the top";

    scroll->movementType = ScrollRect::MovementType::Elastic;
    Down({200, 300});
    Move({200, 100});
    const float pulled = content->Rect().AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "the rubber band gives less than the pointer moved";
    Up({200, 100});
    for (int i = 0; i < 120; ++i) runtime.StepHeadless();
    EXPECT_NEAR(content->Rect().AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, WheelScrollsAndAButtonInsideStillClicks) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    PointerInput wheel;
    wheel.kind = PointerInput::Kind::Scroll;
    wheel.position = {200, 200};
    // A negative wheel y moves towards the end of the content, so the anchored y grows.
    wheel.scrollDelta = {0, -2};
    Events().QueuePointer(wheel);
    Events().Process();
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 2 * scroll->scrollSensitivity);

    // Box takes canvas coordinates and subtracts the parent's world rectangle, so the row covers y
    // 300 to 400 on the canvas although the content has already scrolled.
    Node& row = Box("Row", *content, {0, 300, 400, 100});
    Button& button = row.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    Tap({200, 350});
    EXPECT_EQ(clicks, 1);
    Down({200, 350});
    // Press and release both lie within the band from 300 to 400, so it is the 40 units of
    // dragging, not leaving the row, that rules out the click.
    Move({200, 390});
    Up({200, 390});
    EXPECT_EQ(clicks, 1) << "a drag of the list is no click on its row";
}

}  // namespace
}  // namespace engine
