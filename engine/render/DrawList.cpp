/*
 * Flattens meshes into one shared vertex and index array, with batches marking the ranges that
 * draw with the same texture and clip.
 */
#include "engine/render/DrawList.h"

#include "engine/ui/Mesh.h"

namespace engine {

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

void DrawList::AddMesh(const Mesh& mesh, const Affine2& toCanvas, Vector2 offset, float alpha, const Texture* texture,
                       const std::optional<Rect>& clip) {
    const int quads = mesh.QuadCount();
    // Returns before a batch is opened, so no batch is left without indices.
    if (quads == 0) return;
    // Only the last batch may be joined; adding to an earlier one would change what is drawn on
    // top.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().clip != clip) {
        _batches.push_back({texture, clip, static_cast<int>(_indices.size()), 0, static_cast<int>(_vertices.size()), 0});
    }
    // Indices count from the start of the whole list, not of the batch: with 8 vertices stored,
    // the second quad of this mesh starts at 12.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (int i = 0; i < quads * 4; ++i) {
        const UIVertex& v = mesh.Vertex(i);
        Color color = v.color;
        color.a *= alpha;
        _vertices.push_back({toCanvas.Apply(v.position) + offset, v.uv, color});
    }
    for (int q = 0; q < quads; ++q) {
        const std::uint32_t first = base + static_cast<std::uint32_t>(q * 4);
        for (int index : Mesh::QuadIndices) _indices.push_back(first + static_cast<std::uint32_t>(index));
    }
    _batches.back().indexCount += quads * 6;
    _batches.back().vertexCount += quads * 4;
}

}  // namespace engine
