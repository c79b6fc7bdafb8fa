#pragma once
// AlignAtBothEnd: a mesh modifier of a Text that spreads the characters of each line so that the
// line fills the text's width (full justification for fixed-width scripts such as Chinese).
// With AutoSpace, the gap per character step is (width − characters × font size) ÷ gaps, gaps
// being the characters of the line minus one (minus two with ignoreLastSpace: a trailing space
// takes no gap). The first character stays; lines of a single character (two with
// ignoreLastSpace) are not moved.
//
// Lines are the text's paragraphs (split at line feeds); vertex runs come from the quads the text
// emitted. Without a Text on the node it logs "Missing Text component" and leaves the mesh alone.
//
// Template properties: "ignoreLastSpace", "AutoSpace" bools, "textSpacing" number,
// "SingleWorldWidth" integer.

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/IMeshModifier.h"

class AlignAtBothEnd : public engine::Component, public engine::IMeshModifier {
public:
    class Line {
    public:
        Line(int worldCount, int startVertexIndex, int length)
            : WorldCount(worldCount), StartVertexIndex(startVertexIndex), EndVertexIndex(startVertexIndex + 6 * length - 1),
              VertexCount(6 * length) {}
        int WorldCount;
        int StartVertexIndex;
        int EndVertexIndex;
        int VertexCount;
    };

    bool ignoreLastSpace = false;
    float _textSpacing = 1;
    // The text rectangle's width, taken on each pass.
    float textWidth = 0;
    bool AutoSpace = true;
    // The assumed width of one character; replaced by the text's font size on each pass.
    int SingleWorldWidth = 14;

    void ModifyMesh(engine::Mesh& mesh) override;

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
