#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row (horizontal) or column (vertical), in
// child order, `spacing` apart, inside the padding.
//
// childControlWidth / childControlHeight: the group sets the children's sizes on that axis (from
// their min / preferred / flexible sizes, like the usual box model: everyone gets the minimum,
// then up to the preferred, then the rest by flexible weights); otherwise children keep their
// sizes. childForceExpandWidth / Height: every child counts as flexible on that axis (weight 1)
// so that extra space is shared out (the children only grow with it when their size is
// controlled; otherwise only their spacing grows).
//
// Template properties: those of LayoutGroup, and "spacing" number, "childControlWidth",
// "childControlHeight", "childForceExpandWidth", "childForceExpandHeight" bools,
// "reverseArrangement" bool.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    void ReadProperties(PropertyReader& reader) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    void ChildSizes(const Node& child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                    float& flexible) const;
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis); }
};

}  // namespace engine
