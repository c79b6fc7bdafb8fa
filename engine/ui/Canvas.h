#pragma once
// Canvas: marks a node as the root of something the renderer draws as one layer. Everything
// below a canvas (down to the next nested canvas) is drawn by it, in child order.
//
// ---- Root and nested canvases ----------------------------------------------------------------
// A canvas with no enabled canvas above it is a root canvas: its node is driven to cover the
// whole reference canvas (RectTransform::SetFillsCanvas), whatever its parents, so a view's
// canvas fills the screen even under a plain container node. A nested canvas is laid out like
// any node and, unless it overrides sorting, draws in its parent canvas's order.
//
// ---- Drawing order ---------------------------------------------------------------------------
// Canvases draw by EffectiveSortingOrder, lowest first: a root canvas's or an overriding nested
// canvas's own sortingOrder, otherwise that of the parent canvas. Equal orders keep hierarchy
// order. Subclasses that override the enable or parent hooks must call the base versions.
//
// Template properties: "sortingOrder" (integer), "overrideSorting" (bool).

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    // The nearest enabled canvas above this one's node, or null for a root canvas.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The root canvas this one draws in (itself for a root canvas).
    Canvas* RootCanvas();
    int EffectiveSortingOrder() const;

    void ReadProperties(PropertyReader& reader);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    // Whether this canvas now drives its node's rectangle over the whole canvas.
    void UpdateFill();
    // UpdateFill of every canvas below this one (their parent canvas may have changed).
    void UpdateFillBelow();

    // Between OnEnable and OnDisable: the canvas counts as a parent for the ones below.
    bool _live = false;
};

}  // namespace engine
