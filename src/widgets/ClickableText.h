#pragma once
// ClickableText: the link rule of a CustomRuleText. A token "#Rune_<id>#" becomes the rune's
// name in bold red, and after every rebuild of the text's glyphs invisible long-press buttons are
// laid over each occurrence of the name — one per text line the name covers — so that a press
// reports the link parameter (the rune id as written): onClick(par) for a tap,
// onLongClick(par, false) when the press has lasted LongClickTime, onLongClick(par, true) when it
// is released after that. OnAnalysisInfo is told the link parameters of every new text, in order
// of first appearance, each once.
//
// With EnableButton off no button is shown (the parameters are still reported): the offered
// runes of the selection dialog only collect the links, their own toggle takes the press.
//
// The buttons live under the child "ClickableItem" (made when missing, covering the text); they
// are reused by position and surplus ones hidden, never destroyed.
//
// Template properties: "enableButton" bool (default true), "longClickTime" seconds (default 0.3).

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/UiEvent.h"
#include "widgets/CustomRuleHandler.h"

class CustomRuleText;

class ClickableText : public CustomRuleHandler {
public:
    static constexpr std::string_view kContainerName = "ClickableItem";

    using TextClickedEvent = engine::UiEvent<const std::string&>;
    using TextLongClickedEvent = engine::UiEvent<const std::string&, bool>;

    // Told the link parameters after each text change (may be empty).
    std::function<void(const std::vector<std::string>&)> OnAnalysisInfo;
    bool EnableButton = true;
    TextClickedEvent onClick;
    TextLongClickedEvent onLongClick;

    float LongClickTime() const { return _longClickTime; }
    void SetLongClickTime(float seconds) { _longClickTime = seconds; }

    // The link parameters of the current text in order of first appearance, with the glyph index
    // and the glyph length (code points of the name) of each occurrence.
    const std::vector<std::string>& LinkParameters() const { return _linkOrder; }
    const std::vector<int>& GlyphIndexes(const std::string& par) const;
    const std::vector<int>& GlyphLengths(const std::string& par) const;
    // The hit rectangles of the last layout (text space), with their link parameter.
    const std::vector<std::pair<engine::Rect, std::string>>& HitRects() const { return _rect2Info; }

    // The rectangles (one per text line) covering glyphs start … start + length − 1 of the glyph
    // quad corners `positions` (four per glyph: TL, TR, BR, BL).
    static std::vector<engine::Rect> GetRectList(const std::vector<engine::Vector2>& positions, int start, int length);

    // ---- CustomRuleHandler ----------------------------------------------------------------------
    void BeforeHandleText(std::string& str) override;
    void AfterHandleText(std::string& str) override;
    bool HandleText(std::string& str, const RuleMatch& match, std::string& s) override;
    bool HandleTextStyle(std::string& str, const RuleMatch& match, std::size_t index, std::size_t length, std::string& s,
                         int& offset) override;
    void OnPopulateMesh(engine::Mesh& mesh) override;

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override;
    void Update() override;

private:
    // Key and parameter of a token ("#Rune_1101#" → "Rune", "1101"); none unless exactly two parts.
    static std::optional<std::pair<std::string, std::string>> Parse(const RuleMatch& match);
    void LayoutButtons();

    engine::Weak<engine::Node> root;
    std::vector<std::string> _linkOrder;
    std::unordered_map<std::string, std::vector<int>> _info2Index;
    std::unordered_map<std::string, std::vector<int>> _info2Length;
    std::vector<std::pair<engine::Rect, std::string>> _rect2Info;
    float _longClickTime = 0.3f;
    std::optional<std::vector<engine::Vector2>> _posList;
};
