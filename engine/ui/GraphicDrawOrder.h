#pragma once
// GraphicDrawOrder: the order in which the UI is drawn, bottom first — the one order the renderer
// draws in and the event system raycasts against (in reverse), so what is seen on top is what is
// hit first.
//
//   1. Layers: every root canvas, and every nested canvas that overrides sorting, is a layer.
//      Layers draw by their sorting order (Canvas::EffectiveSortingOrder), lowest first; equal
//      orders keep hierarchy order (roots in creation order, children in child order).
//   2. Inside a layer: its graphics in hierarchy order (depth first, parent before children,
//      children in child order). A nested canvas that does not override sorting is part of its
//      parent's layer at its place in the hierarchy.
// Only active, enabled graphics under an enabled canvas count; graphics under no canvas are not
// drawn. Nothing is cached: Collect walks the scene.

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Runtime;

struct DrawnGraphic {
    Graphic* graphic = nullptr;
    // The canvas of the layer it draws in.
    Canvas* layer = nullptr;
    int sortingOrder = 0;
    // Ordering keys: the layer's place in the hierarchy and the graphic's place in the walk.
    int layerIndex = 0;
    int sequence = 0;
};

class GraphicDrawOrder {
public:
    // Fills `out` (cleared first) bottom to top. `out` keeps its capacity, so a caller that keeps
    // the vector does not allocate frame after frame.
    static void Collect(const Runtime& runtime, std::vector<DrawnGraphic>& out);
};

}  // namespace engine
