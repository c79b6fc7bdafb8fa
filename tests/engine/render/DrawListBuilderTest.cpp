// Building the frame's draw list from the scene: drawing order across canvases and inside them,
// placement in canvas space, CanvasGroup alpha, clip rectangles from masks, batching, and the
// camera shake offset of a subtree.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/CameraShake.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

// A graphic drawing with a chosen texture.
class TexturedGraphic : public Graphic {
public:
    // Not owned: whoever sets it keeps the texture alive while the draw list is in use. Null draws
    // without a texture.
    const Texture* texture = nullptr;
    const Texture* MainTexture() const override { return texture; }
};

class DrawListBuilderTest : public ::testing::Test {
protected:
    Runtime runtime;
    // The builder and the list are reused by several Build calls within a test, so those tests
    // also rely on each build replacing the previous contents.
    DrawListBuilder builder;
    DrawList list;

    // Without a parent the canvas becomes a root node; override only matters for a canvas nested
    // in another.
    static Node& CanvasNode(const char* name, int order, Node* parent = nullptr, bool override = false) {
        Node& node = Node::Create(name, parent);
        Canvas& canvas = node.AddComponent<Canvas>();
        canvas.sortingOrder = order;
        canvas.overrideSorting = override;
        return node;
    }
    // A 10 × 10 graphic whose red channel tags it.
    static Graphic& Tagged(Node& parent, int tag, const char* name = "G") {
        Node& node = Node::Create(name, &parent);
        node.Rect().SetSizeDelta({10, 10});
        Graphic& graphic = node.AddComponent<Graphic>();
        // Tag 52 becomes red 0.52, so tags have to be whole numbers from 0 to 100 to survive the
        // way back in DrawnTags.
        graphic.SetColor({tag / 100.0f, 0, 0, 1});
        return graphic;
    }
    // The tag of each drawn quad, in drawing order.
    std::vector<int> DrawnTags() {
        // Builds from the scene as it is now, so a test can change nodes and simply call this
        // again.
        builder.Build(runtime, list);
        std::vector<int> tags;
        // Each graphic contributes one quad of four vertices in the same colour, so the first
        // vertex of each is enough. Adding 0.5 before the cast rounds to the nearest tag, since a
        // product such as 28.9999 would otherwise become 28.
        for (std::size_t v = 0; v < list.Vertices().size(); v += 4)
            tags.push_back(static_cast<int>(list.Vertices()[v].color.r * 100.0f + 0.5f));
        return tags;
    }
};

TEST_F(DrawListBuilderTest, CanvasesDrawBySortingOrderAndGraphicsInHierarchyOrder) {
    Node& high = CanvasNode("High", 5);
    Graphic& parent = Tagged(high, 50);
    Tagged(parent.GetNode(), 51);
    Tagged(high, 52);
    Node& low = CanvasNode("Low", 0);
    Tagged(low, 1);
    // Nested canvas without override: part of its parent's layer, at its place in the hierarchy.
    Node& inline_ = CanvasNode("Inline", 100, &low);
    Tagged(inline_, 2);
    Tagged(low, 3);
    // Nested canvas that overrides: a layer of its own, below everything here.
    Node& under = CanvasNode("Under", -1, &high, true);
    Tagged(under, 90);
    // Same order as Low, created later: after it.
    Node& sameOrder = CanvasNode("SameOrder", 0);
    Tagged(sameOrder, 10);

    // Layers by order: Under (-1) gives 90, Low (0) gives 1, 2, 3, SameOrder (0) gives 10 and High
    // (5) gives 50, 51, 52. Inline's order of 100 has no effect, as it does not override.
    EXPECT_EQ(DrawnTags(), (std::vector<int>{90, 1, 2, 3, 10, 50, 51, 52}));

    low.SetAsLastSibling();
    // Moves 50 behind 52 and takes its child 51 along, so High then draws 52, 50, 51.
    parent.GetNode().SetAsLastSibling();
    // Low is now the last root: among equal orders it draws after SameOrder.
    EXPECT_EQ(DrawnTags(), (std::vector<int>{90, 10, 1, 2, 3, 52, 50, 51})) << "sibling order is drawing order";

    // -5 puts High below Under's -1. Under keeps its own layer although it is a child of High, so
    // 90 now follows High's graphics.
    high.GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(DrawnTags(), (std::vector<int>{52, 50, 51, 90, 10, 1, 2, 3}));
}

TEST_F(DrawListBuilderTest, InactiveDisabledAndCanvaslessGraphicsAreNotDrawn) {
    Node& canvas = CanvasNode("Canvas", 0);
    Graphic& hidden = Tagged(canvas, 1);
    Graphic& disabled = Tagged(canvas, 2);
    Tagged(canvas, 3);
    // A root node without any canvas above it, so its graphic has no layer to be drawn in.
    Node& loose = Node::Create("NoCanvas");
    Tagged(loose, 4);
    hidden.GetNode().SetActive(false);
    // Disables the component only; its node stays active, unlike the one above.
    disabled.SetEnabled(false);
    EXPECT_EQ(DrawnTags(), (std::vector<int>{3}));
}

TEST_F(DrawListBuilderTest, VerticesArePlacedInCanvasSpaceWithTheNodeTransform) {
    Node& canvas = CanvasNode("Canvas", 0);
    Graphic& graphic = Tagged(canvas, 1);
    RectTransform& rect = graphic.GetNode().Rect();
    // Measured from the canvas centre at (540, 960), which puts the pivot at (640, 760).
    rect.SetAnchoredPosition({100, -200});
    rect.SetSizeDelta({40, 20});
    // Doubles the width only: 40 × 20 becomes 80 × 20 before the rotation.
    rect.SetLocalScale({2, 1, 1});
    rect.SetLocalRotation(90);
    builder.Build(runtime, list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const std::array<Vector2, 4> corners = rect.WorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(list.Vertices()[i].position.x, corners[i].x, 1e-3) << i;
        EXPECT_NEAR(list.Vertices()[i].position.y, corners[i].y, 1e-3) << i;
    }
    // Rotated a quarter turn about the pivot at (640, 760): the 80-wide rectangle stands upright.
    EXPECT_NEAR(corners[0].x, 630, 1e-3);
    // Corner 0 lies half of 20 to the left of the pivot and half of 80 below it: 640 - 10 = 630
    // and 760 - 40 = 720.
    EXPECT_NEAR(corners[0].y, 720, 1e-3);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(list.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(DrawListBuilderTest, CanvasGroupAlphaMultipliesVertexAlphaAndZeroSkipsTheGraphic) {
    Node& canvas = CanvasNode("Canvas", 0);
    Node& panel = Node::Create("Panel", &canvas);
    Node& inner = Node::Create("Inner", &panel);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    Graphic& graphic = Tagged(inner, 1);
    graphic.SetAlpha(0.8f);
    Tagged(canvas, 2);

    builder.Build(runtime, list);
    ASSERT_EQ(list.Vertices().size(), 8u);
    // The alphas of both groups and of the graphic multiply: 0.5 × 0.5 × 0.8 = 0.2. Vertices 0 to
    // 3 belong to this graphic because Panel precedes the other one in the hierarchy.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(list.Vertices()[i].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.Vertices()[4].color.a, 1.0f) << "outside the groups";

    // A group alpha of zero leaves the graphic out of the list altogether, instead of adding
    // invisible vertices.
    innerGroup.alpha = 0;
    EXPECT_EQ(DrawnTags(), (std::vector<int>{2}));
}

TEST_F(DrawListBuilderTest, MasksClipTheirSubtreeAndSplitBatches) {
    auto atlas = Texture::Create(4, 4);
    Node& canvas = CanvasNode("Canvas", 0);
    Tagged(canvas, 1);
    Tagged(canvas, 2);  // same (no) texture, no clip: joins the first batch
    Node& viewport = Node::Create("Viewport", &canvas);
    viewport.Rect().SetSizeDelta({200, 100});
    viewport.AddComponent<RectMask>();
    Node& content = Node::Create("Content", &viewport);
    content.Rect().SetSizeDelta({100, 40});
    content.AddComponent<RectMask>();
    content.Rect().SetAnchoredPosition({80, 0});
    // Sits on the same node as the inner mask, and the clip expected below shows that a mask also
    // applies to its own node.
    TexturedGraphic& clipped = content.AddComponent<TexturedGraphic>();
    clipped.texture = atlas.get();
    Node& textured = Node::Create("Textured", &canvas);
    textured.AddComponent<TexturedGraphic>().texture = atlas.get();

    builder.Build(runtime, list);
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].texture, nullptr);
    EXPECT_FALSE(list.Batches()[0].clip.has_value());
    // Two quads of six indices each, merged into one batch.
    EXPECT_EQ(list.Batches()[0].indexCount, 12);

    // Viewport 440..640 × 910..1010, content 570..670 × 940..980: the intersection.
    const DrawBatch& masked = list.Batches()[1];
    EXPECT_EQ(masked.texture, atlas.get());
    ASSERT_TRUE(masked.clip.has_value());
    // Horizontally 570 to 640, cut by the viewport, is 70 wide; vertically the content's own 940
    // to 980 is 40 high.
    EXPECT_EQ(*masked.clip, (Rect{570, 940, 70, 40}));
    // Batches follow one another in the index list, so this one starts where the first ended.
    EXPECT_EQ(masked.firstIndex, 12);

    EXPECT_EQ(list.Batches()[2].texture, atlas.get());
    EXPECT_FALSE(list.Batches()[2].clip.has_value()) << "same texture, different clip: a new batch";

    // Moves the content to 990..1090, entirely to the right of the viewport's edge at 640, so the
    // two masks no longer intersect.
    content.Rect().SetAnchoredPosition({500, 0});
    builder.Build(runtime, list);
    EXPECT_EQ(list.Batches().size(), 2u) << "a graphic clipped away entirely adds nothing";
}

TEST_F(DrawListBuilderTest, CameraShakeMovesOnlyItsSubtree) {
    Node& canvas = CanvasNode("Canvas", 0);
    Node& battle = Node::Create("Battle", &canvas);
    CameraShake& shake = battle.AddComponent<CameraShake>();
    Tagged(battle, 1);
    Tagged(canvas, 2);
    builder.Build(runtime, list);
    // Battle comes first in the hierarchy, so vertex 0 belongs to the shaken graphic and vertex 4
    // to the one outside. Both positions are copied because the next Build refills the list.
    const Vector2 still = list.Vertices()[0].position;
    const Vector2 otherStill = list.Vertices()[4].position;

    // No fade-in and a fade-out of 1 s, so the shake is still running after the 0.05 s step.
    shake.ShakeOnce(8, 10, 0, 1);
    shake.Advance(0.05f);
    // With a zero offset the comparisons below would hold even if the builder ignored the shake.
    ASSERT_NE(shake.Offset(), (Vector2{0, 0}));
    builder.Build(runtime, list);
    EXPECT_NEAR(list.Vertices()[0].position.x, still.x + shake.Offset().x, 1e-3);
    EXPECT_NEAR(list.Vertices()[0].position.y, still.y + shake.Offset().y, 1e-3);
    EXPECT_EQ(list.Vertices()[4].position, otherStill);
    EXPECT_EQ(battle.Rect().WorldPosition(), (Vector2{540, 960})) << "the layout itself never moves";
}

}  // namespace
}  // namespace engine
