/*
 * Works in two steps per axis: CalculateLayoutInput reports the size the grid asks for, and
 * SetLayout places the children in the size it was given. The horizontal input comes first because
 * it collects the children that the later steps read through RectChildren. SetLayout only sets
 * widths on the horizontal axis; on the vertical one it gets the grid's shape from CellCounts and
 * sets both coordinates of each child.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// Integer division rounded up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows. A divisor of
// zero or less returns a itself instead of dividing.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    const int count = static_cast<int>(RectChildren().size());
    // constraintCount is a public field, so code can set it to zero or less; this keeps the
    // divisor and the cell count at 1 or more.
    const int fixed = std::max(constraintCount, 1);
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // A flexible grid prefers a roughly square shape: 10 children give ceil(3.16) = 4
            // columns. Its minimum stays at one column.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
        }
        // Each column is counted with a gap after it, then the extra last gap is taken off: 3
        // columns of 100 with spacing 10 and no padding need 330 - 10 = 320.
        const float min = padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x;
        const float preferred = padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x;
        // The -1 means the grid has no opinion on flexible size.
        SetLayoutInput(0, min, preferred, -1);
        return;
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        // The row count depends on the real width, so the horizontal layout must already have been
        // applied.
        const float width = GetNode().Rect().Size().x;
        // One spacing is added because n columns have n - 1 gaps: an inner width of 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a
        // column to rounding.
        const int columns = std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = CeilDiv(count, columns);
    }
    const float height = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInput(1, height, height, -1);
}

// Unlike CalculateLayoutInput, this also fits rows into the height in the flexible case, because
// filling along the vertical axis needs to know how many cells go into one column.
void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
    const int count = static_cast<int>(RectChildren().size());
    const Vector2 size = GetNode().Rect().Size();
    const int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = count > columns ? CeilDiv(count, columns) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = count > rows ? CeilDiv(count, rows) : 1;
    } else {
        columns = cellSize.x + spacing.x <= 0 ? INT_MAX
                                              : std::max(1, static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) /
                                                                                        (cellSize.x + spacing.x))));
        rows = cellSize.y + spacing.y <= 0 ? INT_MAX
                                           : std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) /
                                                                                     (cellSize.y + spacing.y))));
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<Node*>& children = RectChildren();
    if (axis == 0) {
        // Widths first; the placement needs both axes and is done with the heights.
        for (Node* child : children) SetChildAlongAxis(*child, 0, 0, cellSize.x);
        return;
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = 1;
    int rows = 1;
    CellCounts(columns, rows);
    // The order of the Corner values encodes two flags: LowerRight is 3, so 3 % 2 = 1 mirrors x
    // and 3 / 2 = 1 mirrors y. Reordering the enum would break this.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0;
    int actualColumns = 0;
    int actualRows = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = columns;
        // The block counts used cells only: 2 children in a grid of 3 columns make a block 2 wide,
        // so the alignment works on what is really there.
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const Vector2 required{static_cast<float>(actualColumns) * cellSize.x + static_cast<float>(actualColumns - 1) * spacing.x,
                           static_cast<float>(actualRows) * cellSize.y + static_cast<float>(actualRows - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 cells per row, child 4 lands at x = 4 % 3 = 1 and y = 4 / 3 = 1. Filling
        // vertically swaps the two formulas.
        int x = startAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int y = startAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        // Mirrors within the used block: with 3 columns, x = 0 becomes 2, so filling starts at the
        // right.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        Node& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

void GridLayoutGroup::ReadProperties(PropertyReader& reader) {
    LayoutGroup::ReadProperties(reader);
    reader.Read("cellSize", cellSize);
    reader.Read("spacing", spacing);
    std::string text;
    if (reader.Read("startCorner", text)) {
        if (text == "UpperLeft") {
            startCorner = Corner::UpperLeft;
        } else if (text == "UpperRight") {
            startCorner = Corner::UpperRight;
        } else if (text == "LowerLeft") {
            startCorner = Corner::LowerLeft;
        } else if (text == "LowerRight") {
            startCorner = Corner::LowerRight;
        } else {
            reader.Fail("startCorner", "\"UpperLeft\", \"UpperRight\", \"LowerLeft\" or \"LowerRight\"");
        }
    }
    if (reader.Read("startAxis", text)) {
        if (text == "Horizontal") {
            startAxis = Axis::Horizontal;
        } else if (text == "Vertical") {
            startAxis = Axis::Vertical;
        } else {
            reader.Fail("startAxis", "\"Horizontal\" or \"Vertical\"");
        }
    }
    if (reader.Read("constraint", text)) {
        if (text == "Flexible") {
            constraint = Constraint::Flexible;
        } else if (text == "FixedColumnCount") {
            constraint = Constraint::FixedColumnCount;
        } else if (text == "FixedRowCount") {
            constraint = Constraint::FixedRowCount;
        } else {
            reader.Fail("constraint", "\"Flexible\", \"FixedColumnCount\" or \"FixedRowCount\"");
        }
    }
    // The value is already stored when the check fails, which is another reason the layout code
    // raises it to at least 1.
    if (reader.Read("constraintCount", constraintCount) && constraintCount < 1) reader.Fail("constraintCount", "an integer >= 1");
}

}  // namespace engine
