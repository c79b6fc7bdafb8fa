#pragma once
// TextSpacing: a mesh modifier of a Text that adds a fixed letter spacing — each character of a
// line moves right by _textSpacing × its position in the line — and then keeps the line where the
// text's alignment put it: centred lines keep their centre, right-aligned lines their right end,
// left-aligned lines their first character.
//
// Lines are the text's paragraphs (split at line feeds); their vertex runs are computed from the
// quads the text actually emitted (line feeds emit none). Without a Text on the node it logs
// "Missing Text component" on every rebuild and leaves the mesh alone.
//
// Template properties: "textSpacing" number (default 1).

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/IMeshModifier.h"

class TextSpacing : public engine::Component, public engine::IMeshModifier {
public:
    // One line's run of triangle-list vertices (six per character).
    class Line {
    public:
        Line(int startVertexIndex, int length)
            : _startVertexIndex(startVertexIndex), _endVertexIndex(startVertexIndex + 6 * length - 1), _vertexCount(6 * length) {}
        int StartVertexIndex() const { return _startVertexIndex; }
        int EndVertexIndex() const { return _endVertexIndex; }
        int VertexCount() const { return _vertexCount; }

    private:
        int _startVertexIndex;
        int _endVertexIndex;
        int _vertexCount;
    };

    float _textSpacing = 1;

    float Spacing() const { return _textSpacing; }
    // Rebuilds the text's mesh when the value changes.
    void SetSpacing(float spacing);

    void ModifyMesh(engine::Mesh& mesh) override;

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
