/*
 * Lays children out in a line, with one code path for rows and columns that differs only in
 * _vertical. CalcAlongAxis adds up what the children need and stores the totals;
 * SetChildrenAlongAxis later compares those totals with the real size and hands out the
 * difference. Both take their per-child numbers from ChildSizes, so the sums and the placement
 * agree. For a given axis the calculation has to run before the placement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// An uncontrolled child reports its present size as both minimum and preferred, so it neither
// shrinks nor grows by itself.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const Node& child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    if (control) {
        min = LayoutRebuilder::GetMinSize(child, axis);
        preferred = LayoutRebuilder::GetPreferredSize(child, axis);
        flexible = LayoutRebuilder::GetFlexibleSize(child, axis);
    } else {
        const Vector2 size = child.Rect().Size();
        min = preferred = axis == 0 ? size.x : size.y;
        flexible = 0;
    }
    // Raises the weight to at least 1; a child that already has weight 2 keeps it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    if (axis == 0) CollectChildren();
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // True for the axis across the line: the width of a column or the height of a row. There the
    // children share the same space, so the largest one counts instead of the sum.
    const bool alongOtherAxis = _vertical != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    for (Node* child : RectChildren()) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Takes off the gap added after the last child: sizes 50 and 30 with spacing 10 give 100 - 10
    // = 90. An empty group added no gap.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInput(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const Vector2 rectSize = GetNode().Rect().Size();
    const float size = axis == 0 ? rectSize.x : rectSize.y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical != (axis == 1);
    const float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const std::vector<Node*>& children = RectChildren();

    if (alongOtherAxis) {
        for (Node* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
            // With 200 inside the padding, a child that prefers 80 gets 80, while a flexible one
            // gets the full 200.
            const float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const Vector2 childSize = child->Rect().Size();
                // The child keeps its size and is shifted inside its slot: a slot of 200, a child
                // of 80 and an alignment of 0.5 give an offset of 60.
                const float offsetInCell = (required - (axis == 0 ? childSize.x : childSize.y)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        if (FlexibleSize(axis) == 0) {
            // No child can take the surplus, so the whole line is moved by the alignment. The
            // stored size includes the padding, which is removed here.
            pos = StartOffset(axis, PreferredSize(axis) - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        } else if (FlexibleSize(axis) > 0) {
            // Space per unit of weight: a surplus of 60 over a total weight of 3 gives 20, so a
            // child of weight 2 grows by 40.
            itemFlexibleMultiplier = surplus / FlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // How far children get from minimum to preferred: with totals of 100 and 200, a size of 150
    // gives 0.5. Below the minimum it stays 0, so the children overflow rather than shrink
    // further. The test avoids dividing by zero.
    if (MinSize(axis) != PreferredSize(axis)) minMaxLerp = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    for (std::size_t k = 0; k < children.size(); ++k) {
        // Reversing changes the visiting order only; positions still run from the left or top.
        Node& child = *children[reverseArrangement ? children.size() - 1 - k : k];
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, control, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const Vector2 actual = child.Rect().Size();
            const float offsetInCell = (childSize - (axis == 0 ? actual.x : actual.y)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not the child's own size, so uncontrolled children spread apart.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ReadProperties(PropertyReader& reader) {
    LayoutGroup::ReadProperties(reader);
    reader.Read("spacing", spacing);
    reader.Read("childControlWidth", childControlWidth);
    reader.Read("childControlHeight", childControlHeight);
    reader.Read("childForceExpandWidth", childForceExpandWidth);
    reader.Read("childForceExpandHeight", childForceExpandHeight);
    reader.Read("reverseArrangement", reverseArrangement);
}

}  // namespace engine
