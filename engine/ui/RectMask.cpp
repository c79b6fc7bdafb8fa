/*
 * Finds the visible area of a node by walking up to the root and narrowing one rectangle with
 * every live mask met on the way.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

std::optional<Rect> ClipRectOf(const Node& node) {
    std::optional<Rect> clip;
    for (const Node* current = &node; current; current = current->Parent()) {
        for (int i = 0; i < current->ComponentCount(); ++i) {
            const auto* mask = dynamic_cast<const RectMask*>(&current->ComponentAt(i));
            if (!mask || !mask->IsActiveAndEnabled()) continue;
            const Rect r = mask->ClipRect();
            if (!clip) {
                clip = r;
                continue;
            }
            const float x0 = std::max(clip->x, r.x);
            const float y0 = std::max(clip->y, r.y);
            const float x1 = std::min(clip->xMax(), r.xMax());
            const float y1 = std::min(clip->yMax(), r.yMax());
            // Sizes are held at zero for masks that do not overlap: spans 0 to 10 and 20 to 30
            // give x0 = 20, x1 = 10 and width 0.
            clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
    }
    return clip;
}

std::optional<Rect> ClipRectOf(const Graphic& graphic) { return ClipRectOf(graphic.GetNode()); }

}  // namespace engine
