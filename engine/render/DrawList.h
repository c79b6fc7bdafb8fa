#pragma once
// DrawList: one frame of UI geometry, ready for a renderer — coloured, textured triangles in
// canvas space, bottom first, grouped into batches that share a texture and a clip rectangle.
// DrawListBuilder fills it from the scene; a Renderer maps it onto its output (letterboxed, see
// CanvasViewport) and draws the batches in order. Nothing in it refers to a platform.
//
// ---- Contents --------------------------------------------------------------------------------
// Vertices are in canvas space (reference pixels, origin bottom-left, y up) with the uv of the
// mesh (origin top-left of the texture) and the final colour (graphic colour × CanvasGroup
// alpha). Indices are three per triangle into Vertices(). A batch draws Indices()[firstIndex,
// firstIndex + indexCount) — triangles of the quads in [firstVertex, firstVertex + vertexCount) —
// with one texture (null: plain white, only the vertex colours) and an
// optional clip rectangle in canvas space.
//
// The texture pointers are borrowed from the graphics for the frame being drawn: a list is built
// and drawn in the same frame and must not be kept across frames.
//
// Clear keeps the capacity, so a list kept by its owner stops allocating once it has seen the
// largest frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Texture;

struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct DrawBatch {
    const Texture* texture = nullptr;
    std::optional<Rect> clip;
    int firstIndex = 0;
    int indexCount = 0;
    // The vertices the batch's indices refer to: whole quads, Vertices()[firstVertex, +vertexCount).
    int firstVertex = 0;
    int vertexCount = 0;
};

class DrawList {
public:
    void Clear();

    // Appends the quads of `mesh` (own space) placed by `toCanvas`, moved by `offset` (canvas
    // units), with every vertex alpha multiplied by `alpha`. Joins the last batch when texture and
    // clip are the same, else starts a new one.
    void AddMesh(const Mesh& mesh, const Affine2& toCanvas, Vector2 offset, float alpha, const Texture* texture,
                 const std::optional<Rect>& clip);

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }

private:
    std::vector<DrawVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<DrawBatch> _batches;
};

}  // namespace engine
