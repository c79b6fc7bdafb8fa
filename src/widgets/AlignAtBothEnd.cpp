/*
 * Shifts the finished quads of a text sideways, paragraph by paragraph, to fill its width.
 * Enabling or disabling the component marks the text's vertices dirty, and ModifyMesh then works
 * on the rebuilt mesh, using the text's layout to find where each paragraph's quads begin.
 */
#include "widgets/AlignAtBothEnd.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "widgets/TextMeshLines.h"

void AlignAtBothEnd::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) text->SetVerticesDirty();
}

// The rebuilt mesh keeps its plain layout, since ModifyMesh returns early while the component is
// disabled.
void AlignAtBothEnd::OnDisable() {
    if (auto* text = GetComponent<engine::Text>()) text->SetVerticesDirty();
}

void AlignAtBothEnd::ModifyMesh(engine::Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.VertexCount() == 0) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Write(engine::LogLevel::Error, "Missing Text component");
        return;
    }
    const engine::TextLayout& layout = text->Layout();
    textWidth = text->GetNode().Rect().Size().x;
    SingleWorldWidth = layout.fontSize;
    TextMeshLines lines(mesh, layout);
    for (const TextMeshLines::Paragraph& paragraph : lines.Paragraphs()) {
        const Line line(paragraph.charCount, paragraph.firstChar * 6, paragraph.charCount);
        const int gaps = line.WorldCount - (ignoreLastSpace ? 2 : 1);
        if (line.WorldCount <= (ignoreLastSpace ? 2 : 1) || gaps <= 0) continue;
        // With width 100, font size 20 and 4 characters, 3 gaps share 100 − 80, about 6.67 each.
        // This overwrites a spacing read from the template.
        if (AutoSpace) _textSpacing = (textWidth - static_cast<float>(line.WorldCount * SingleWorldWidth)) / static_cast<float>(gaps);
        // The first character stays; the last ones never pass the full width.
        for (int v = line.StartVertexIndex + 6; v <= line.EndVertexIndex && v < lines.VertexCount(); ++v) {
            // Six vertices make one character, so vertices 6 to 11 after the start move one gap
            // and 12 to 17 two. The cap gives an ignored last character the same shift as the one
            // before it.
            const int step = std::min((v - line.StartVertexIndex) / 6, gaps);
            engine::Vector2 p = lines.Position(v);
            p.x += _textSpacing * static_cast<float>(step);
            lines.SetPosition(v, p);
        }
    }
}

void AlignAtBothEnd::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("ignoreLastSpace", ignoreLastSpace);
    reader.Read("textSpacing", _textSpacing);
    reader.Read("AutoSpace", AutoSpace);
    reader.Read("SingleWorldWidth", SingleWorldWidth);
}
