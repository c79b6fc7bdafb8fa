/*
 * Works out which canvas a node belongs to by walking up its ancestors, and keeps the fill flag of
 * root canvases in step with that. Enabling or disabling a canvas changes the answer for the
 * canvases below it too, so both hooks refresh this canvas and then its descendants.
 */
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Canvas::ParentCanvas() const {
    for (const Node* node = GetNode().Parent(); node; node = node->Parent()) {
        for (int i = 0; i < node->ComponentCount(); ++i) {
            auto* canvas = dynamic_cast<Canvas*>(&node->ComponentAt(i));
            // A canvas that is not live is passed over and the walk goes on, so nested canvases
            // attach to the next live one above.
            if (canvas && canvas->_live) return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas()) root = parent;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->EffectiveSortingOrder() : sortingOrder;
}

void Canvas::OnEnable() {
    // Set before the updates, because the canvases below test this flag through ParentCanvas.
    _live = true;
    UpdateFill();
    UpdateFillBelow();
}

void Canvas::OnDisable() {
    _live = false;
    UpdateFill();
    UpdateFillBelow();
}

void Canvas::OnParentChanged() { UpdateFill(); }

void Canvas::UpdateFill() { GetNode().Rect().SetFillsCanvas(_live && !ParentCanvas()); }

void Canvas::UpdateFillBelow() {
    for (Canvas* canvas : GetNode().GetComponentsInChildren<Canvas>(true)) {
        if (canvas != this) canvas->UpdateFill();
    }
}

void Canvas::ReadProperties(PropertyReader& reader) {
    reader.Read("sortingOrder", sortingOrder);
    reader.Read("overrideSorting", overrideSorting);
}

}  // namespace engine
