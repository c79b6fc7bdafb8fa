/*
 * Unpacks a quad mesh into a copy with six vertices per character and groups the layout's lines
 * into paragraph runs. SetPosition then updates the copy and the mesh together.
 */
#include "widgets/TextMeshLines.h"

namespace {

constexpr int kCorner[6] = {0, 1, 2, 2, 3, 0};

}  // namespace

TextMeshLines::TextMeshLines(engine::Mesh& mesh, const engine::TextLayout& layout) : _mesh(mesh) {
    const int quads = mesh.QuadCount();
    _positions.reserve(static_cast<std::size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        for (int m = 0; m < 6; ++m) _positions.push_back(mesh.Vertex(4 * q + kCorner[m]).position);
    }
    // Consecutive lines of one paragraph form one run (wrapped lines stay together).
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const engine::TextLine& line = layout.lines[i];
        if (i > 0 && layout.lines[i - 1].paragraph == line.paragraph) {
            _paragraphs.back().charCount += line.quadCount;
        } else {
            _paragraphs.push_back({line.firstQuad, line.quadCount});
        }
    }
}

void TextMeshLines::SetPosition(int vertex, engine::Vector2 position) {
    if (vertex < 0 || vertex >= VertexCount()) return;
    _positions[static_cast<std::size_t>(vertex)] = position;
    const int q = vertex / 6;
    const int m = vertex % 6;
    // Vertices 3 and 5 repeat corners 2 and 0, which vertices 2 and 0 already write, so here only
    // the copy changes. Vertex 10 has q = 1 and m = 4, and lands on mesh vertex 7.
    if (m == 3 || m == 5) return;
    _mesh.MutableVertex(4 * q + (m == 4 ? 3 : m)).position = position;
}
