#pragma once
// RectMask: clips everything below its node (its own graphic included) to its rectangle — the
// viewport of a scroll view. Drawing outside is cut by the renderer; pointer hits outside do not
// count. Nested masks intersect. The rectangle is the node's canvas-space bounds (WorldRect),
// so a rotated mask clips to its bounding box. Only active, enabled masks clip.
//
// No template properties.

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {

class Graphic;

class RectMask : public Component {
public:
    // The canvas-space clip rectangle this mask imposes.
    Rect ClipRect() const { return GetNode().Rect().WorldRect(); }
};

// The clip rectangle of a graphic in canvas space — the intersection of every active mask on
// its node and above — or nothing when no mask clips it. An empty intersection gives a
// zero-size rectangle (nothing drawn). For the renderer and the event system.
std::optional<Rect> ClipRectOf(const Graphic& graphic);
std::optional<Rect> ClipRectOf(const Node& node);

}  // namespace engine
