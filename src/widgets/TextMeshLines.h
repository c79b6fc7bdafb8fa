#pragma once
// TextMeshLines: the view of a Text's mesh that the text spacing modifiers work on — the
// triangle list (six vertices per character: quad corners 0, 1, 2, 2, 3, 0) as a separate copy,
// written back into the quad mesh (triangle vertices 0, 1, 2 → corners 0, 1, 2; vertex 4 →
// corner 3), and the paragraphs (text between line feeds) as runs of characters in it, taken from
// the quads the text actually emitted.

#include <vector>

#include "engine/ui/Mesh.h"
#include "engine/ui/TextLayout.h"

class TextMeshLines {
public:
    struct Paragraph {
        int firstChar = 0;
        int charCount = 0;
    };

    TextMeshLines(engine::Mesh& mesh, const engine::TextLayout& layout);

    const std::vector<Paragraph>& Paragraphs() const { return _paragraphs; }
    int VertexCount() const { return static_cast<int>(_positions.size()); }
    engine::Vector2 Position(int vertex) const { return _positions[static_cast<std::size_t>(vertex)]; }
    // Sets a triangle-list vertex and writes it back to the mesh; indexes outside are ignored.
    void SetPosition(int vertex, engine::Vector2 position);

private:
    engine::Mesh& _mesh;
    std::vector<engine::Vector2> _positions;
    std::vector<Paragraph> _paragraphs;
};
