#pragma once
// DrawListBuilder: turns the UI of a Runtime into a DrawList — what the renderer draws in the
// Render phase, bottom first. The order is GraphicDrawOrder's (the one the event system raycasts
// against): root canvases and sorting-overriding nested canvases by sorting order, graphics in
// hierarchy order inside each.
//
// For each drawn graphic: its mesh (rebuilt first if out of date), placed in canvas space by its
// node's RectTransform, every vertex alpha × the effective CanvasGroup alpha of its node,
// sampled from Graphic::MainTexture(), clipped by ClipRectOf (the RectMasks above it) and moved
// by the offset of every CameraShake on its node or above. Graphics that cannot show anything
// (group alpha 0, an empty clip, an empty mesh) add nothing.
//
// The builder keeps its scratch space between frames: one builder per renderer, reused every
// frame, does not allocate once the largest frame has been seen.

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/GraphicDrawOrder.h"

namespace engine {

class Runtime;

class DrawListBuilder {
public:
    // Fills `out` (cleared first) with the current frame of `runtime`.
    void Build(Runtime& runtime, DrawList& out);

private:
    std::vector<DrawnGraphic> _order;
};

}  // namespace engine
