/*
 * Widens the gaps between characters by moving mesh vertices after the text is laid out.
 * ModifyMesh works paragraph by paragraph through TextMeshLines: a first pass pushes characters
 * right, a second moves the paragraph back to suit its alignment.
 */
#include "widgets/TextSpacing.h"

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "widgets/TextMeshLines.h"

void TextSpacing::SetSpacing(float spacing) {
    if (spacing == _textSpacing) return;
    _textSpacing = spacing;
    if (auto* text = GetComponent<engine::Text>()) text->SetVerticesDirty();
}

void TextSpacing::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) text->SetVerticesDirty();
}

void TextSpacing::OnDisable() {
    // ModifyMesh does nothing while this component is disabled, so the text is marked dirty to be
    // built again without the offsets.
    if (auto* text = GetComponent<engine::Text>()) text->SetVerticesDirty();
}

void TextSpacing::ModifyMesh(engine::Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.VertexCount() == 0) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Write(engine::LogLevel::Error, "Missing Text component");
        return;
    }
    TextMeshLines lines(mesh, text->Layout());
    const int horizontal = engine::HorizontalIndex(text->Alignment());
    for (const TextMeshLines::Paragraph& paragraph : lines.Paragraphs()) {
        const Line line(paragraph.firstChar * 6, paragraph.charCount);
        bool any = false;
        engine::Vector2 firstLaid, lastLaid, firstMoved, lastMoved;
        for (int v = line.StartVertexIndex(); v <= line.EndVertexIndex() && v < lines.VertexCount(); ++v) {
            engine::Vector2 p = lines.Position(v);
            if (!any) firstLaid = p;
            lastLaid = p;
            // Integer division turns the vertex offset into a character index, so all six vertices
            // of a character move equally. With a spacing of 2, the third character (offsets 12 to
            // 17) moves by 4.
            p.x += _textSpacing * static_cast<float>((v - line.StartVertexIndex()) / 6);
            if (!any) firstMoved = p;
            lastMoved = p;
            any = true;
            lines.SetPosition(v, p);
        }
        if (!any) continue;
        engine::Vector2 shift;
        if (horizontal == 1) {
            // Restores the midpoint between the first and last vertex: if the last one moved by 4,
            // the midpoint moved by 2 and the shift is -2.
            shift = (firstLaid + (lastLaid - firstLaid) / 2) - (firstMoved + (lastMoved - firstMoved) / 2);
        } else if (horizontal == 2) {
            // Puts the last vertex back where it was laid out, so the extra width extends to the
            // left.
            shift = lastLaid - lastMoved;
        } else {
            continue;
        }
        for (int v = line.StartVertexIndex(); v <= line.EndVertexIndex() && v < lines.VertexCount(); ++v) {
            lines.SetPosition(v, lines.Position(v) + shift);
        }
    }
}

void TextSpacing::ReadProperties(engine::PropertyReader& reader) { reader.Read("textSpacing", _textSpacing); }
