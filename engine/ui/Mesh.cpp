/*
 * Appends quads in the corner order that QuadIndices relies on. Four vertices are added at a time,
 * which lets QuadCount divide by four.
 */
#include "engine/ui/Mesh.h"

namespace engine {

void Mesh::AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight, const UIVertex& bottomLeft) {
    _vertices.push_back(topLeft);
    _vertices.push_back(topRight);
    _vertices.push_back(bottomRight);
    _vertices.push_back(bottomLeft);
}

void Mesh::AddRectQuad(const Rect& rect, Color color, Vector2 uvTopLeft, Vector2 uvBottomRight) {
    // The top edge is yMax but takes the smaller v by default, since v grows downwards.
    AddQuad({{rect.x, rect.yMax()}, uvTopLeft, color}, {{rect.xMax(), rect.yMax()}, {uvBottomRight.x, uvTopLeft.y}, color},
            {{rect.xMax(), rect.y}, uvBottomRight, color}, {{rect.x, rect.y}, {uvTopLeft.x, uvBottomRight.y}, color});
}

}  // namespace engine
