/*
 * Holds the steps that concrete layout groups share. A group gathers its children, stores the
 * sizes it computes from them, and later places each child from a start offset that follows
 * padding and alignment. The stored sizes answer the queries of a parent group, so they must be
 * set for an axis before the parent computes its own.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::OnEnable() { LayoutRebuilder::Install(); }

// Rebuilds the list from scratch as raw pointers. One active LayoutElement with ignoreLayout is
// enough to leave a child out; a disabled one has no effect.
void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (!child.ActiveInHierarchy() || child.IsDestroyed()) continue;
        bool ignored = false;
        for (LayoutElement* element : child.GetComponents<LayoutElement>()) {
            if (element->IsActiveAndEnabled() && element->ignoreLayout) ignored = true;
        }
        if (!ignored) _rectChildren.push_back(&child);
    }
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    _min[axis] = min;
    _preferred[axis] = preferred;
    _flexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? static_cast<float>(HorizontalIndex(childAlignment)) / 2.0f : static_cast<float>(VerticalIndex(childAlignment)) / 2.0f;
}

// Shares out the space left after content and padding. With width 200, padding 10 on both sides,
// content 100 and centre alignment, the start is 10 + (200 - 120) * 0.5 = 50. Content that is too
// large gives a negative remainder, so it overflows on the side opposite its alignment.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const Vector2 size = GetNode().Rect().Size();
    const float available = axis == 0 ? size.x : size.y;
    const float required = requiredSpace + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) const {
    RectTransform& rect = child.Rect();
    Vector2 anchorMin = rect.AnchorMin();
    Vector2 anchorMax = rect.AnchorMax();
    if (axis == 0) {
        // Both anchors meet in one point, so sizeDelta below is the child's size itself and does
        // not stretch with the parent.
        anchorMin.x = anchorMax.x = 0;
    } else {
        anchorMin.y = anchorMax.y = 1;
    }
    rect.SetAnchors(anchorMin, anchorMax);
    Vector2 sizeDelta = rect.SizeDelta();
    if (size >= 0) {
        (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
        rect.SetSizeDelta(sizeDelta);
    } else {
        // The size stays as it is but is still needed to find the pivot's position.
        size = axis == 0 ? sizeDelta.x : sizeDelta.y;
    }
    Vector2 position = rect.AnchoredPosition();
    if (axis == 0) {
        position.x = pos + size * rect.Pivot().x;
    } else {
        // Distances run downwards here while y points up, hence the signs. With pos 10, size 40
        // and pivot 0.5 the result is -10 - 20 = -30.
        position.y = -pos - size * (1 - rect.Pivot().y);
    }
    rect.SetAnchoredPosition(position);
}

void LayoutGroup::ReadProperties(PropertyReader& reader) {
    float all = 0;
    // Read before the single sides, so that a side given by its own property overrides the common
    // value.
    if (reader.Read("padding", all)) padding = {all, all, all, all};
    reader.Read("paddingLeft", padding.left);
    reader.Read("paddingRight", padding.right);
    reader.Read("paddingTop", padding.top);
    reader.Read("paddingBottom", padding.bottom);
    std::string text;
    if (reader.Read("childAlignment", text)) {
        if (auto anchor = ParseTextAnchor(text)) {
            childAlignment = *anchor;
        } else {
            reader.Fail("childAlignment", "a TextAnchor name such as \"UpperLeft\"");
        }
    }
}

}  // namespace engine
