// RectTransform: world rectangles in canvas space for anchor / pivot / scale / rotation cases,
// cache invalidation through parents, world positioning and hit tests.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The field order matters: the tables below fill this struct by position, as anchor min, anchor
// max, pivot, position, size delta.
struct Layout {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Sets all five values, so nothing of a new node's default 100 x 100 layout remains in a case.
void Apply(RectTransform& rect, const Layout& layout) {
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetAnchoredPosition(layout.anchoredPosition);
    rect.SetSizeDelta(layout.sizeDelta);
}

// The anchors sit on the parent's corners and the size delta is zero, so the node covers its
// parent exactly.
constexpr Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

struct PlacementCase {
    const char* name;
    Layout layout;  // of a child of a full-canvas root
    Rect expected;
};

class RectPlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    Runtime runtime;
};

TEST_P(RectPlacementTest, WorldRectInCanvasSpace) {
    Node& root = Node::Create("Root");
    Apply(root.Rect(), kStretch);
    Node& child = Node::Create("Child", &root);
    Apply(child.Rect(), GetParam().layout);
    ExpectRectNear(child.Rect().WorldRect(), GetParam().expected);
}

// The size is the anchor span plus sizeDelta, and the pivot lies at the anchor point plus
// anchoredPosition. On the 1080 x 1920 canvas TopRightCorner has its pivot at (1070, 1900), and
// taking off 200 x 100 gives (870, 1800). BottomStretchWithInset is 1080 - 40 = 1040 wide around x
// = 540, so it starts at 20. FullStretchWithMargins hangs from its top-left pivot at (0, 1920), so
// y is 1920 - 1720 = 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"CentredPoint", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}, {490, 910, 100, 100}},
        PlacementCase{"TopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}}, {870, 1800, 200, 100}},
        PlacementCase{"BottomStretchWithInset", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-40, 300}}, {20, 50, 1040, 300}},
        PlacementCase{"FullStretchWithMargins", {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {-100, -200}}, {0, 200, 980, 1720}},
        PlacementCase{"PivotBottomLeftAtCentre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {50, 60}}, {550, 970, 50, 60}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class RectTransformTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(RectTransformTest, RootNodesAreLaidOutInTheWholeCanvas) {
    Node& root = Node::Create("Root");
    // A new node is 100 x 100 with its pivot in the middle of the canvas: 540 - 50 = 490 and 960 -
    // 50 = 910.
    ExpectRectNear(root.Rect().WorldRect(), {490, 910, 100, 100});
    Apply(root.Rect(), kStretch);
    ExpectRectNear(root.Rect().WorldRect(), {0, 0, 1080, 1920});
    // The local rectangle is measured from the pivot, so a centred pivot gives minus half the size
    // as its origin.
    ExpectRectNear(root.Rect().Rect(), {-540, -960, 1080, 1920});
}

TEST_F(RectTransformTest, ScaleAndRotationOfAncestorsApply) {
    Node& parent = Node::Create("Parent");
    parent.Rect().SetSizeDelta({400, 400});
    parent.Rect().SetLocalScale({2, 2, 1});
    Node& child = Node::Create("Child", &parent);
    Apply(child.Rect(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
    // The child is 400 - 100 = 300 wide in the parent's space and 600 after the scale of 2. Around
    // (540, 960) it starts at 540 - 300 = 240 and 960 - 300 = 660.
    ExpectRectNear(child.Rect().WorldRect(), {240, 660, 600, 600});

    parent.Rect().SetLocalScale({1, 1, 1});
    // Positive angles turn counter-clockwise with y pointing up: the arm's offset (100, 0) becomes
    // (0, 100), and its 200 x 100 box has bounds of 100 x 200.
    parent.Rect().SetLocalRotation(90);
    Node& arm = Node::Create("Arm", &parent);
    arm.Rect().SetAnchoredPosition({100, 0});
    arm.Rect().SetSizeDelta({200, 100});
    const Vector2 position = arm.Rect().WorldPosition();
    EXPECT_NEAR(position.x, 540, 1e-3f);
    EXPECT_NEAR(position.y, 1060, 1e-3f);
    ExpectRectNear(arm.Rect().WorldRect(), {490, 960, 100, 200});
    // Corners keep quad order: the local top-left (-100, 50) lands at (540 - 50, 1060 - 100).
    const auto corners = arm.Rect().WorldCorners();
    EXPECT_NEAR(corners[0].x, 490, 1e-3f);
    EXPECT_NEAR(corners[0].y, 960, 1e-3f);
}

TEST_F(RectTransformTest, CachedValuesFollowChangesOfAncestors) {
    Node& root = Node::Create("Root");
    Node& middle = Node::Create("Middle", &root);
    Node& leaf = Node::Create("Leaf", &middle);
    Apply(middle.Rect(), kStretch);
    Apply(leaf.Rect(), kStretch);
    // This read comes before any change so that cached values exist. Without it the checks below
    // could pass even if changes to ancestors never cleared a cache.
    ExpectRectNear(leaf.Rect().WorldRect(), {490, 910, 100, 100});
    // The change is made two levels above the leaf: 540 - 300 / 2 = 390 and 960 - 200 / 2 = 860.
    root.Rect().SetSizeDelta({300, 200});
    ExpectRectNear(leaf.Rect().WorldRect(), {390, 860, 300, 200});
    root.Rect().SetAnchoredPosition({10, 0});
    ExpectRectNear(leaf.Rect().WorldRect(), {400, 860, 300, 200});

    Node& other = Node::Create("Other");
    other.Rect().SetAnchoredPosition({-300, 0});
    // Moving the middle node must refresh the leaf as well. The new ancestor is 100 x 100 around x
    // = 540 - 300 = 240, hence 190.
    middle.SetParent(&other);
    ExpectRectNear(leaf.Rect().WorldRect(), {190, 910, 100, 100});
}

TEST_F(RectTransformTest, SetWorldPositionAndSetSizeRoundTrip) {
    Node& parent = Node::Create("Parent");
    parent.Rect().SetLocalRotation(30);
    parent.Rect().SetLocalScale({1.5f, 0.5f, 1});
    Node& child = Node::Create("Child", &parent);
    // The anchors span 100 x 50 of the parent, so a size of 40 x 30 needs a size delta of (-60,
    // -20). Mixing up size and size delta would show here.
    child.Rect().SetAnchors({0, 0}, {1, 0.5f});
    child.Rect().SetWorldPosition({700, 300});
    EXPECT_NEAR(child.Rect().WorldPosition().x, 700, 1e-2f);
    EXPECT_NEAR(child.Rect().WorldPosition().y, 300, 1e-2f);
    child.Rect().SetSize({40, 30});
    EXPECT_NEAR(child.Rect().Size().x, 40, 1e-4f);
    EXPECT_NEAR(child.Rect().Size().y, 30, 1e-4f);
}

TEST_F(RectTransformTest, HitTestFollowsRotationAndIgnoresCollapsedNodes) {
    Node& node = Node::Create("Node");
    node.Rect().SetSizeDelta({400, 40});
    node.Rect().SetLocalRotation(45);
    EXPECT_TRUE(node.Rect().ContainsWorldPoint({540, 960}));
    // This point lies on the bar's axis, about 141 from the centre and within the half length of
    // 200. Its mirror image below is as far off across the bar, where the half thickness is only
    // 20.
    EXPECT_TRUE(node.Rect().ContainsWorldPoint({540 + 100, 960 + 100}));
    // Inside the axis-aligned bounds, outside the rotated bar.
    EXPECT_TRUE(node.Rect().WorldRect().Contains({540 + 100, 960 - 100}));
    EXPECT_FALSE(node.Rect().ContainsWorldPoint({540 + 100, 960 - 100}));
    // A zero scale cannot be inverted to bring the point into local space, so even the centre must
    // count as a miss.
    node.Rect().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(node.Rect().ContainsWorldPoint({540, 960}));
}

}  // namespace
}  // namespace engine
