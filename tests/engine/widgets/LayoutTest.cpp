// Layout groups and fitters: vertical and horizontal rows with padding, spacing, alignment and
// size control; grids; content size fitters sizing a text and a group; the per-frame pass.

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/widgets/UiTestSupport.h"

namespace engine {
namespace {

// Builds small trees under layout groups and compares the resulting rectangles with arithmetic
// written out in the expectations. Most tests request the pass themselves with
// ForceRebuildLayoutImmediate after changing a property; the fitter test leaves it to the frame.
// Child makes plain nodes whose size comes from their rectangle alone, and WorldOf reads results
// in canvas space, where y grows upwards.
class LayoutTest : public testing::UiTest {
protected:
    Node& Child(Node& parent, const std::string& name, Vector2 size) {
        Node& node = Node::Create(name, &parent);
        node.Rect().SetSizeDelta(size);
        return node;
    }
    static Rect WorldOf(const Node& node) { return node.Rect().WorldRect(); }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    Node& column = Place("Column", {100, 100, 300, 600});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the sums below show.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    Node& a = Child(column, "a", {100, 50});
    Node& b = Child(column, "b", {200, 80});
    Node& hidden = Child(column, "hidden", {100, 100});
    hidden.SetActive(false);
    Node& ignored = Child(column, "ignored", {10, 10});
    ignored.AddComponent<LayoutElement>().ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);

    // The column's top edge is at 100 + 600 = 700, so a starts at 620 and b, after the spacing, at
    // 535.
    EXPECT_EQ(WorldOf(a), (Rect{110, 700 - 30 - 50, 100, 50}));
    EXPECT_EQ(WorldOf(b), (Rect{110, 700 - 30 - 50 - 5 - 80, 200, 80}));
    // Axis 1 is height and 0 is width. The hidden and ignored children add neither size nor
    // spacing, which gives 205 and 230.
    EXPECT_FLOAT_EQ(group.PreferredSize(1), 30 + 50 + 5 + 80 + 40);
    EXPECT_FLOAT_EQ(group.PreferredSize(0), 10 + 200 + 20);

    group.childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Block of 135 centred in the 530 between the paddings; a narrow child centred across.
    EXPECT_FLOAT_EQ(WorldOf(a).yMax(), 700 - 30 - (530 - 135) / 2.0f);
    // The space left over is 530 - 135 = 395, so a's top edge drops by 197.5 to 472.5. Across, 270
    // - 100 leaves 170, and half of it puts a at 195.
    EXPECT_FLOAT_EQ(WorldOf(a).x, 110 + (270 - 100) / 2.0f);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceWhenItControlsSizes) {
    Node& row = Place("Row", {0, 0, 600, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childControlWidth = true;
    group.childControlHeight = true;
    Node& a = Child(row, "a", {0, 0});
    Node& b = Child(row, "b", {0, 0});
    auto& fixed = a.AddComponent<LayoutElement>();
    fixed.preferredWidth = 100;
    fixed.flexibleWidth = 0;
    // With forced expansion off, the flexible widths decide: a has 0 and keeps its 100, and b gets
    // 600 - 100 - 10 = 490.
    group.childForceExpandWidth = false;
    b.AddComponent<LayoutElement>().flexibleWidth = 1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(WorldOf(a), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(WorldOf(b), (Rect{110, 0, 490, 100})) << "the flexible child takes the rest";
}

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
    Node& gridNode = Place("Grid", {0, 0, 450, 450});
    auto& grid = gridNode.AddComponent<GridLayoutGroup>();
    grid.padding = {10, 10, 10, 10};
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    std::vector<Node*> cells;
    // The children's own 1 × 1 size is replaced by the cell size. Four columns need 4 × 100 + 3 ×
    // 10 + 20 = 450, exactly the grid's width.
    for (int i = 0; i < 16; ++i) cells.push_back(&Child(gridNode, std::to_string(i), {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridNode);
    // Cell x + 4 y: column x, row y from the top.
    for (int i : {0, 3, 5, 15}) {
        const float x = 10 + 110.0f * static_cast<float>(i % 4);
        // For i = 5 this is column 1, row 1: x = 120 and top = 330, so the cell starts at y = 230.
        const float top = 450 - 10 - 110.0f * static_cast<float>(i / 4);
        EXPECT_EQ(WorldOf(*cells[static_cast<std::size_t>(i)]), (Rect{x, top - 100, 100, 100})) << i;
    }
    grid.startCorner = GridLayoutGroup::Corner::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridNode);
    // The first cell now sits inside the padding at the opposite corner: 450 - 10 - 100 = 340
    // across and 10 up.
    EXPECT_EQ(WorldOf(*cells[0]), (Rect{340, 10, 100, 100}));
}

TEST_F(LayoutTest, FittersSizeTextsAndGroupsInTheLayoutPhase) {
    if (!FontsInstalled()) GTEST_SKIP() << "Noto Sans CJK is not installed";
    Node& panel = Place("Panel", {0, 1000, 500, 10});
    auto& group = panel.AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childControlWidth = true;
    group.childForceExpandHeight = false;
    group.padding = {0, 0, 0, 0};
    // Only the height is fitted. The width stays at 500, which is what makes the text wrap.
    panel.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Node& label = Child(panel, "Label", {0, 0});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(50);
    text.SetText("一二三四五六七八九十一二");

    runtime.StepHeadless();
    // Twelve ideographs of 50 in 500: two lines; the panel grows to the text's height.
    EXPECT_EQ(text.Layout().lines.size(), 2u);
    EXPECT_NEAR(panel.Rect().Size().y, text.PreferredHeight(), 0.01f);
    EXPECT_NEAR(label.Rect().Size().y, text.PreferredHeight(), 0.01f);
    const float twoLines = panel.Rect().Size().y;
    // No rebuild is requested here; changing the text must be enough for the next frame to lay out
    // the panel again and shrink it.
    text.SetText("一");
    runtime.StepHeadless();
    EXPECT_LT(panel.Rect().Size().y, twoLines);
}

}  // namespace
}  // namespace engine
