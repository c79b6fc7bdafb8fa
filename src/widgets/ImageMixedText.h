#pragma once
// ImageMixedText: the inline-icon rule of a CustomRuleText. A token "#IM_<atlas>/<sprite>#"
// (e.g. "#IM_PropsIconAltas/item_gem#") becomes one ideographic space (U+3000), and after every
// rebuild of the text's glyphs an image of that sprite, font size × font size, is placed over the
// space: its left edge at the space's left edge, its bottom on the line's baseline, so the icon
// stands on the line like the characters around it. The atlas is one of the names
// ResourcesPath::GetAtlasPath knows; an unknown one is logged there and leaves the image empty.
//
// The images live under the child "ImageMixedItem" (made when missing, covering the text); they
// are reused by position and surplus ones hidden, never destroyed.
//
// Template: {"type": "ImageMixedText"} after the node's "CustomRuleText" (no properties).

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Weak.h"
#include "widgets/CustomRuleHandler.h"

class ImageMixedText : public CustomRuleHandler {
public:
    static constexpr std::string_view kContainerName = "ImageMixedItem";
    static constexpr std::string_view kKey = "IM";
    // U+3000, the ideographic space an icon stands on.
    static constexpr std::string_view kPlaceholder = "\xE3\x80\x80";

    // The sprite paths of the current text in order of first appearance, with the glyph index of
    // each occurrence.
    const std::vector<std::string>& SpritePaths() const { return _pathOrder; }
    const std::vector<int>& GlyphIndexes(const std::string& path) const;
    // The icons of the last layout: lower-left corner (text space) → sprite path.
    const std::vector<std::pair<engine::Vector2, std::string>>& Icons() const { return _pos2Info; }

    // ---- CustomRuleHandler ----------------------------------------------------------------------
    void BeforeHandleText(std::string& str) override;
    void AfterHandleText(std::string&) override {}
    bool HandleText(std::string& str, const RuleMatch& match, std::string& s) override;
    bool HandleTextStyle(std::string&, const RuleMatch&, std::size_t, std::size_t, std::string&, int& offset) override {
        offset = 0;
        return false;
    }
    void OnPopulateMesh(engine::Mesh& mesh) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // "#IM_PropsIconAltas/item_gem#" → "PropsIconAltas/item_gem"; none for other tokens.
    static std::optional<std::string> GetInfo(const RuleMatch& match);
    void LayoutIcons();

    engine::Weak<engine::Node> root;
    std::vector<std::string> _pathOrder;
    std::unordered_map<std::string, std::vector<int>> _info2Index;
    std::vector<std::pair<engine::Vector2, std::string>> _pos2Info;
    // Glyph quad corners of the last geometry, and the baseline of each kept quad's line.
    std::optional<std::vector<engine::Vector2>> _posList;
    std::vector<float> _baselines;
};
