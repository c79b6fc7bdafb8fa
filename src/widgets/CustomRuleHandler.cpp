/*
 * Holds the helpers that rule handlers share for laying objects over glyphs. GlyphIndex and
 * CollectGlyphQuads must number glyphs alike, because a handler treats glyph g as corners 4*g to
 * 4*g+3 of the collected list. The other functions keep a pool of child nodes: a layout pass takes
 * the container, fetches children from index 0 up, places each one and hides those left over.
 */
#include "widgets/CustomRuleHandler.h"

#include "engine/ui/Mesh.h"
#include "engine/ui/Utf8.h"

int CustomRuleHandler::GlyphIndex(std::string_view str, std::size_t byteIndex) {
    int glyphs = 0;
    std::size_t offset = 0;
    // A byteIndex inside a code point counts that code point too. In "a\nb", byte 2 gives 1,
    // because the line feed is passed over.
    while (offset < byteIndex && offset < str.size()) {
        char32_t codepoint = 0;
        offset += engine::Utf8::DecodeAt(str, offset, codepoint);
        if (codepoint != U'\n' && codepoint != U'\r' && codepoint != U'\t') ++glyphs;
    }
    return glyphs;
}

std::vector<engine::Vector2> CustomRuleHandler::CollectGlyphQuads(const engine::Mesh& mesh) {
    std::vector<engine::Vector2> positions;
    positions.reserve(static_cast<std::size_t>(mesh.VertexCount()));
    for (int v = 0; v + 3 < mesh.VertexCount(); v += 4) {
        const engine::Vector2 topLeft = mesh.Vertex(v).position;
        const engine::Vector2 topRight = mesh.Vertex(v + 1).position;
        if (topLeft.x == topRight.x && topLeft.y == topRight.y) continue;
        for (int corner = 0; corner < 4; ++corner) positions.push_back(mesh.Vertex(v + corner).position);
    }
    return positions;
}

engine::Node& CustomRuleHandler::FindOrCreateContainer(std::string_view name) {
    engine::Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (node.Child(i).Name() == name) return node.Child(i);
    }
    engine::Node& container = engine::Node::Create(std::string(name), &node);
    engine::RectTransform& rect = container.Rect();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    rect.SetLocalScale({1, 1, 1});
    return container;
}

engine::Node& CustomRuleHandler::ChildAt(engine::Node& container, int index, void (*make)(engine::Node&)) {
    // With one child present and index 3, this makes "1", "2" and "3". Reused children keep their
    // old state, hidden included, so the caller must activate and place them again.
    while (container.ChildCount() <= index) {
        engine::Node& child = engine::Node::Create(std::to_string(container.ChildCount()), &container);
        const engine::Vector2 pivot = GetNode().Rect().Pivot();
        child.Rect().SetAnchors(pivot, pivot);
        child.Rect().SetPivot({0, 0});
        child.Rect().SetAnchoredPosition({0, 0});
        child.Rect().SetLocalScale({1, 1, 1});
        make(child);
    }
    return container.Child(index);
}

void CustomRuleHandler::PlaceOver(engine::Node& child, engine::Vector2 min, engine::Vector2 max) {
    // The anchors sit at the text's pivot, the origin of its own space: offsets are positions.
    child.Rect().SetAnchoredPosition(min);
    // Both anchors share one point, so the size delta is the whole size.
    child.Rect().SetSizeDelta({max.x - min.x, max.y - min.y});
}

void CustomRuleHandler::HideFrom(engine::Node& container, int index) {
    for (int i = index; i < container.ChildCount(); ++i) container.Child(i).SetActive(false);
}
