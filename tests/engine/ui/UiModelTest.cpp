// The UI model: effective CanvasGroup values, canvas sorting and root-canvas placement, graphic
// mesh building with modifiers and the rebuild phase, and the canvas-to-window mapping.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {
namespace {

// Exercises the UI model on small node trees built by hand: group values, canvas sorting,
// root-canvas placement and mesh building. Each fixture test gets its own Runtime, which the
// rebuild test steps frame by frame, while the others read results straight after changing a
// property. Two helper components support the mesh tests, one shifting vertices and one counting
// builds. The scaler test at the end uses static functions alone and needs no Runtime.
class UiModelTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(UiModelTest, CanvasGroupValuesCombineThroughAncestors) {
    Node& root = Node::Create("Root");
    Node& middle = Node::Create("Middle", &root);
    Node& leaf = Node::Create("Leaf", &middle);
    CanvasGroup& outer = root.AddComponent<CanvasGroup>();
    CanvasGroup& inner = middle.AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    // The leaf has no group of its own, so its alpha is the product along its ancestors: 0.5 × 0.5
    // = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.25f);
    EXPECT_TRUE(CanvasGroup::InteractableOf(leaf));

    outer.interactable = false;
    outer.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::InteractableOf(leaf));
    // The inner group's own flag was not touched. Its effective value is false because the outer
    // group's false carries down.
    EXPECT_FALSE(inner.EffectiveBlocksRaycasts());
    EXPECT_FALSE(outer.EffectiveInteractable());

    // Ignoring parents ends the walk at the inner group, so the leaf sees 0.5 alone and is
    // interactable again. The root still reads the outer group and stays blocked.
    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.5f);
    EXPECT_TRUE(CanvasGroup::InteractableOf(leaf));
    EXPECT_FALSE(CanvasGroup::InteractableOf(root));

    // Disabling the inner group also takes its ignoreParentGroups out of play, so the walk reaches
    // the outer group again. Alpha is 0.5 before and after, from a different group each time; the
    // change in interactable is what tells the two states apart.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(leaf), 0.5f) << "a disabled group counts for nothing";
    EXPECT_FALSE(CanvasGroup::InteractableOf(leaf));
    // With no group on the node or above it, alpha falls back to 1.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(Node::Create("Loose")), 1);
}

TEST_F(UiModelTest, NestedCanvasesInheritSortingUnlessTheyOverride) {
    Node& view = Node::Create("View");
    Node& nested = Node::Create("Nested", &view);
    Node& deeper = Node::Create("Deeper", &nested);
    Canvas& root = view.AddComponent<Canvas>();
    Canvas& middle = nested.AddComponent<Canvas>();
    Canvas& leaf = deeper.AddComponent<Canvas>();
    root.sortingOrder = 15;
    // This order has no effect until overrideSorting is set, so both nested canvases report the
    // root's 15 first.
    middle.sortingOrder = 40;
    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_EQ(leaf.ParentCanvas(), &middle);
    EXPECT_EQ(leaf.RootCanvas(), &root);
    EXPECT_EQ(middle.EffectiveSortingOrder(), 15);
    EXPECT_EQ(leaf.EffectiveSortingOrder(), 15);

    // The leaf does not override, so it takes its order from the nearest canvas above that does:
    // 40 instead of 15.
    middle.overrideSorting = true;
    EXPECT_EQ(leaf.EffectiveSortingOrder(), 40);

    // A disabled canvas no longer counts as a parent, which makes the middle one a root. It is
    // enabled again so that the reparenting below is tested from the nested state.
    root.SetEnabled(false);
    EXPECT_TRUE(middle.IsRootCanvas());
    root.SetEnabled(true);
    nested.SetParent(nullptr);
    EXPECT_TRUE(middle.IsRootCanvas());
    EXPECT_EQ(leaf.EffectiveSortingOrder(), 40);
}

TEST_F(UiModelTest, RootCanvasCoversTheWholeCanvasUnderAnyContainer) {
    Node& container = Node::Create("UIRoot");  // default 100 × 100 rectangle
    // The offset and the small container would move and shrink an ordinary child, so they show
    // that a root canvas takes no notice of them.
    container.Rect().SetAnchoredPosition({-200, 300});
    Node& view = Node::Create("View", &container);
    view.Rect().SetSizeDelta({10, 10});
    Node& panel = Node::Create("Panel", &view);
    panel.Rect().SetAnchors({0, 0}, {1, 1});
    panel.Rect().SetSizeDelta({0, 0});
    Node& inner = Node::Create("Inner", &panel);

    view.AddComponent<Canvas>();
    // The canvas rectangle replaces the node's own 10 × 10 size, and the stretched panel follows
    // it.
    EXPECT_EQ(view.Rect().WorldRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(panel.Rect().WorldRect(), (Rect{0, 0, 1080, 1920}));

    // A nested canvas is laid out like any node.
    inner.AddComponent<Canvas>();
    // The default 100 × 100 rectangle is centred in the panel: 1080 / 2 - 50 = 490 and 1920 / 2 -
    // 50 = 910.
    EXPECT_EQ(inner.Rect().WorldRect(), (Rect{490, 910, 100, 100}));

    view.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(view.Rect().FillsCanvas());
    EXPECT_TRUE(inner.Rect().FillsCanvas()) << "it became the root canvas";
    // Without its canvas the view is laid out from its own values again. The container's centre is
    // (540 - 200, 960 + 300) = (340, 1260), and a 10 × 10 rectangle around it starts at (335,
    // 1255).
    EXPECT_EQ(view.Rect().WorldRect(), (Rect{335, 1255, 10, 10}));
}

// Moves every vertex; proves modifiers run after PopulateMesh, in order, and only when enabled.
class Shift : public Component, public IMeshModifier {
public:
    // Offset added to each vertex, in the mesh's local space.
    Vector2 by;
    void ModifyMesh(Mesh& mesh) override {
        for (int i = 0; i < mesh.VertexCount(); ++i) mesh.MutableVertex(i).position += by;
    }
};

// Counts calls to PopulateMesh and then delegates to the base class, so the mesh under test is
// still the ordinary quad.
class CountingGraphic : public Graphic {
public:
    int builds = 0;

protected:
    void PopulateMesh(Mesh& mesh) override {
        ++builds;
        Graphic::PopulateMesh(mesh);
    }
};

TEST_F(UiModelTest, GraphicBuildsAQuadThenAppliesEnabledModifiers) {
    Node& node = Node::Create("Image");
    node.Rect().SetSizeDelta({200, 100});
    Graphic& graphic = node.AddComponent<Graphic>();
    graphic.SetColor({1, 0, 0, 0.5f});
    Shift& shift = node.AddComponent<Shift>();
    shift.by = {5, 0};
    Shift& disabled = node.AddComponent<Shift>();
    // The offset is far larger than the quad, so a disabled modifier that ran anyway would show in
    // each position below.
    disabled.by = {1000, 1000};
    disabled.SetEnabled(false);

    const Mesh& mesh = graphic.GetMesh();
    ASSERT_EQ(mesh.QuadCount(), 1);
    // The 200 × 100 quad spans -100 to 100 and -50 to 50 around its pivot, and the enabled shift
    // adds 5 to x. Positions grow upwards while v grows downwards, so uv (0, 0) belongs to the
    // top-left vertex.
    EXPECT_EQ(mesh.Vertex(0).position, Vector2(-95, 50));   // top-left
    EXPECT_EQ(mesh.Vertex(1).position, Vector2(105, 50));   // top-right
    EXPECT_EQ(mesh.Vertex(2).position, Vector2(105, -50));  // bottom-right
    EXPECT_EQ(mesh.Vertex(3).position, Vector2(-95, -50));  // bottom-left
    EXPECT_EQ(mesh.Vertex(0).uv, Vector2(0, 0));
    EXPECT_EQ(mesh.Vertex(2).uv, Vector2(1, 1));
    EXPECT_EQ(mesh.Vertex(3).color, Color(1, 0, 0, 0.5f));
}

TEST_F(UiModelTest, DirtyGraphicsRebuildInTheMeshPhaseAndReadsAreNeverStale) {
    Node& node = Node::Create("Image");
    CountingGraphic& graphic = node.AddComponent<CountingGraphic>();
    // A new graphic starts dirty, so the first frame builds it without any setter being called.
    runtime.StepHeadless();
    EXPECT_EQ(graphic.builds, 1);
    EXPECT_FALSE(graphic.IsVerticesDirty());
    runtime.StepHeadless();
    EXPECT_EQ(graphic.builds, 1) << "clean graphics are not rebuilt";

    // Two calls before one frame cost a single rebuild, and the GetMesh below finds the mesh clean
    // and adds none.
    graphic.SetAlpha(0.25f);
    graphic.SetAlpha(0.25f);
    runtime.StepHeadless();
    EXPECT_EQ(graphic.builds, 2);
    EXPECT_FLOAT_EQ(graphic.GetMesh().Vertex(0).color.a, 0.25f);

    node.SetActive(false);
    // The rebuild phase skips the inactive graphic but leaves it dirty, so the GetMesh below
    // builds it on demand and the count goes from 2 to 3.
    graphic.SetVerticesDirty();
    runtime.StepHeadless();
    EXPECT_EQ(graphic.builds, 2) << "inactive graphics wait";
    EXPECT_EQ(graphic.GetMesh().QuadCount(), 1);
    EXPECT_EQ(graphic.builds, 3);

    // Nothing marks the graphic dirty by hand here; the size change alone must do it. Half of 10 ×
    // 10 puts the top-left vertex at (-5, 5).
    node.Rect().SetSizeDelta({10, 10});
    EXPECT_EQ(graphic.GetMesh().Vertex(0).position, Vector2(-5, 5)) << "a resized rectangle rebuilds on read";

    Node::Destroy(node);
    // Destroy only marks the node, so the reference can still be used before the next step.
    // Queuing the graphic now and running two frames covers both the release and a frame after it.
    graphic.SetVerticesDirty();
    runtime.StepHeadless(2);  // the queue must not touch the released graphic
}

TEST(CanvasScalerTest, FitsTheCanvasIntoAnyWindowWithBars) {
    const CanvasScaler::Fit exact = CanvasScaler::FitToScreen({540, 960});
    EXPECT_FLOAT_EQ(exact.scale, 0.5f);
    EXPECT_EQ(exact.offset, Vector2(0, 0));
    // Window y runs down and canvas y runs up, so the window's top-left corner is the canvas point
    // (0, 1920).
    EXPECT_EQ(CanvasScaler::ScreenToCanvas({0, 0}, {540, 960}), Vector2(0, 1920));
    EXPECT_EQ(CanvasScaler::ScreenToCanvas({270, 480}, {540, 960}), Vector2(540, 960));

    // A wide window: bars left and right.
    const CanvasScaler::Fit wide = CanvasScaler::FitToScreen({1920, 960});
    // The smaller ratio wins: 1920 / 1080 is about 1.78 and 960 / 1920 is 0.5. The canvas is then
    // 540 wide, leaving (1920 - 540) / 2 = 690 on each side.
    EXPECT_FLOAT_EQ(wide.scale, 0.5f);
    EXPECT_EQ(wide.offset, Vector2(690, 0));
    EXPECT_EQ(CanvasScaler::CanvasToScreen({0, 0}, {1920, 960}), Vector2(690, 960));
    // Bar points are not clamped to the canvas: (10 - 690) / 0.5 = -1360.
    EXPECT_LT(CanvasScaler::ScreenToCanvas({10, 480}, {1920, 960}).x, 0) << "points in the bars fall outside";
    // A window without width gives scale 0.
    EXPECT_FLOAT_EQ(CanvasScaler::FitToScreen({0, 100}).scale, 0);
}

}  // namespace
}  // namespace engine
