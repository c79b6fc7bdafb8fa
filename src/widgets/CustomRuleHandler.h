#pragma once
// CustomRuleHandler: one rule of a CustomRuleText — a component on the rule text's node that
// turns the tokens of a description ("#Rune_1101#", "#IM_PropsIconAltas/item_gem#") into display
// text, may wrap its replacements in rich-text styling, and, once the text's glyph geometry has
// been generated, may lay objects of its own over the glyphs (link buttons, inline icons).
//
// The rule text calls the hooks in this order for every SetText: BeforeHandleText; HandleText
// for each token until a handler accepts it; HandleTextStyle for each accepted replacement;
// AfterHandleText. OnPopulateMesh follows every rebuild of the text's mesh (the handler is one of
// the node's mesh modifiers, called in component order after the text built its quads).
//
// Units: `index` and `length` of a match and of a replacement are byte offsets into the UTF-8
// string being processed; glyph indexes (what the handlers map to mesh quads) are counted in
// code points without line feeds, carriage returns and tabs, which emit no quad.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/IMeshModifier.h"

// One token found by the rule text's pattern.
struct RuleMatch {
    // The whole token, both '#' signs included.
    std::string value;
    // Byte offset and byte length of the token in the string it was found in.
    std::size_t index = 0;
    std::size_t length = 0;
};

class CustomRuleHandler : public engine::Component, public engine::IMeshModifier {
public:
    virtual void BeforeHandleText(std::string& str) = 0;
    virtual void AfterHandleText(std::string& str) = 0;
    // Offers a replacement `s` for the token; true = accepted.
    virtual bool HandleText(std::string& str, const RuleMatch& match, std::string& s) = 0;
    // Offers a styled form `s` of the replacement standing at `index` with `length` bytes;
    // `offset` = the change in length. True = accepted.
    virtual bool HandleTextStyle(std::string& str, const RuleMatch& match, std::size_t index, std::size_t length, std::string& s,
                                 int& offset) = 0;
    // Called after the text's glyph geometry has been generated.
    virtual void OnPopulateMesh(engine::Mesh& mesh) = 0;

    void ModifyMesh(engine::Mesh& mesh) final { OnPopulateMesh(mesh); }

    // The glyph index of the character at byte `byteIndex` of `str`: the code points before it,
    // line feeds, carriage returns and tabs not counted.
    static int GlyphIndex(std::string_view str, std::size_t byteIndex);
    // The corners of the mesh's glyph quads (four per quad, TL, TR, BR, BL), leaving out the quads
    // whose first two corners coincide (zero-width characters).
    static std::vector<engine::Vector2> CollectGlyphQuads(const engine::Mesh& mesh);

protected:
    // The child named `name` of this node, made (covering the text exactly) when there is none.
    engine::Node& FindOrCreateContainer(std::string_view name);
    // Child `index` of `container`, made with `make` when the container has fewer children.
    // New children are named by their index, anchored at the rule text's pivot.
    engine::Node& ChildAt(engine::Node& container, int index, void (*make)(engine::Node&));
    // Places `child` over the rectangle [min, max] of the rule text's own space.
    static void PlaceOver(engine::Node& child, engine::Vector2 min, engine::Vector2 max);
    // Hides the children of `container` from `index` on.
    static void HideFrom(engine::Node& container, int index);
};
