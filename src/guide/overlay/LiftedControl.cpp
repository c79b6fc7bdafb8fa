/*
 * Lift remembers whether it added the canvas or borrowed it, and Drop destroys or restores it
 * accordingly.
 */
#include "guide/overlay/LiftedControl.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

void LiftedControl::Lift(engine::Node& node, int order) {
    // Must come before the settings are read: lifting a canvas from order 5 to 101 twice would
    // otherwise save 101 as the old order.
    Drop();
    engine::Canvas* canvas = node.GetComponent<engine::Canvas>();
    _added = canvas == nullptr;
    if (_added) {
        canvas = &node.AddComponent<engine::Canvas>();
    } else {
        _oldOverride = canvas->overrideSorting;
        _oldOrder = canvas->sortingOrder;
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    _canvas = canvas;
}

void LiftedControl::Drop() {
    engine::Canvas* canvas = _canvas.Get();
    _canvas = nullptr;
    if (canvas == nullptr) return;
    if (_added) {
        engine::Destroy(*canvas);
    } else {
        canvas->overrideSorting = _oldOverride;
        canvas->sortingOrder = _oldOrder;
    }
}
