#pragma once
// LayoutGroup: the base of the components that place their node's children (horizontal,
// vertical, grid). Children that are inactive or carry a LayoutElement with ignoreLayout are left
// alone. A group is itself a layout element: its minimum / preferred / flexible sizes come from
// its children, so nested groups and ContentSizeFitter work together.
//
// The layout pass (LayoutRebuilder, FramePhase::Layout) runs CalculateLayoutInput bottom-up and
// SetLayout top-down, the horizontal axis for the whole tree first, then the vertical one.
// Children are placed by their anchoredPosition with anchors and pivot taken as they are (the
// group sets anchors to the top-left corner of its rectangle for the children it places).
//
// Template properties: "padding" number (all four sides), "paddingLeft", "paddingRight",
// "paddingTop", "paddingBottom" numbers, "childAlignment" TextAnchor name.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Computes this group's sizes on `axis` from its children (their sizes already computed).
    void CalculateLayoutInput(int axis) override = 0;
    // Places and sizes the children on `axis` inside the current rectangle.
    virtual void SetLayout(int axis) = 0;

    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _preferred[axis]; }
    float FlexibleSize(int axis) const override { return _flexible[axis]; }

    // The children this group lays out (refreshed at the start of each axis's input pass).
    const std::vector<Node*>& RectChildren() const { return _rectChildren; }

    virtual void ReadProperties(PropertyReader& reader);

protected:
    // Makes sure the layout pass runs.
    void OnEnable() override;
    void CollectChildren();
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    // Where content of `requiredSpace` starts on `axis` under childAlignment and the padding.
    float StartOffset(int axis, float requiredSpace) const;
    // 0, 0.5 or 1 along `axis` (x: left/centre/right; y: upper/middle/lower).
    float AlignmentOnAxis(int axis) const;
    // Places `child` with its top-left corner at `pos` from the group's top-left (x right, y
    // down) and, when size >= 0, sets its size on `axis`.
    void SetChildAlongAxis(Node& child, int axis, float pos, float size = -1) const;

private:
    std::vector<Node*> _rectChildren;
    float _min[2] = {0, 0};
    float _preferred[2] = {0, 0};
    float _flexible[2] = {-1, -1};
};

}  // namespace engine
