#pragma once
// GridLayoutGroup: children in a grid of equal cells (cellSize, spacing apart), filled from
// startCorner along startAxis, in child order; the block of used cells is placed inside the
// padding by childAlignment. Every child gets the cell size. constraint fixes the number of
// columns (FixedColumnCount) or rows (FixedRowCount) to constraintCount; Flexible fits as many
// columns as the width allows.
//
// Template properties: those of LayoutGroup, and "cellSize" [w, h], "spacing" [x, y],
// "startCorner" "UpperLeft" | "UpperRight" | "LowerLeft" | "LowerRight", "startAxis"
// "Horizontal" | "Vertical", "constraint" "Flexible" | "FixedColumnCount" | "FixedRowCount",
// "constraintCount" integer.

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

    void ReadProperties(PropertyReader& reader) override;

private:
    // Columns and rows for the current rectangle and child count.
    void CellCounts(int& columns, int& rows) const;
};

}  // namespace engine
