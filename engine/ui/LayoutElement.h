#pragma once
// LayoutElement: sizes set by hand for the layout of a node — overriding (through its high
// priority) what its Text or Image would ask for, or taking the node out of its parent's layout
// group altogether (ignoreLayout). Values < 0 mean "not set".
//
// Template properties: "ignoreLayout" bool, "minWidth", "minHeight", "preferredWidth",
// "preferredHeight", "flexibleWidth", "flexibleHeight" numbers, "layoutPriority" integer.

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    void ReadProperties(PropertyReader& reader);
};

}  // namespace engine
