#pragma once
// ILayoutElement: a component that tells layout groups and content size fitters how big its node
// wants to be (Text and Image do; LayoutElement lets a template set the values by hand). Axis 0
// is horizontal, 1 vertical. A negative value means "no opinion"; among several elements on one
// node the highest LayoutPriority with an opinion wins.
//
// The layout pass (LayoutRebuilder) calls CalculateLayoutInput(axis) on each element before
// reading its sizes for that axis; the horizontal axis is done for the whole tree before the
// vertical one, so a wrapping text knows its final width when asked for its height.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
