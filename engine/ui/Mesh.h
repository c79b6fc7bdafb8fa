#pragma once
// Mesh: the geometry a Graphic builds for the renderer — a list of quads, four vertices each, in
// the order top-left, top-right, bottom-right, bottom-left. The renderer draws each quad as the
// triangles (0, 1, 2) and (0, 2, 3) (QuadIndices). Positions are in the graphic's own space
// (RectTransform::Rect(), y up); uv has its origin at the texture's top-left, v growing downwards.
// Owned by its Graphic; mesh modifiers edit it in place after PopulateMesh.

#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class Mesh {
public:
    static constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};

    void Clear() { _vertices.clear(); }
    void AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight, const UIVertex& bottomLeft);
    // A quad covering `rect` in one colour, with the uv corners given (default: the whole texture).
    void AddRectQuad(const Rect& rect, Color color, Vector2 uvTopLeft = {0, 0}, Vector2 uvBottomRight = {1, 1});

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int QuadCount() const { return VertexCount() / 4; }
    const UIVertex& Vertex(int index) const { return _vertices[index]; }
    UIVertex& MutableVertex(int index) { return _vertices[index]; }
    const std::vector<UIVertex>& Vertices() const { return _vertices; }

private:
    std::vector<UIVertex> _vertices;
};

}  // namespace engine
