/*
 * Replaces link tokens in a text by names and keeps press areas over the places where those names
 * are drawn. A text pass starts with BeforeHandleText clearing the link records, HandleText then
 * adds one record per replaced token, and AfterHandleText reports the parameters. OnPopulateMesh
 * stores the glyph corners, and the next Update joins them with the records to place the buttons.
 * The records must therefore belong to the same text as the stored corners.
 */
#include "widgets/ClickableText.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Utf8.h"
#include "widgets/ClickableTextRule.h"
#include "widgets/CustomRuleText.h"
#include "widgets/LongClickButton.h"

namespace {

const std::vector<int> kNone;

void MakeHitButton(engine::Node& child) {
    auto& image = child.AddComponent<engine::Image>();
    image.SetColor({1, 1, 1, 0});  // invisible, yet hit by the pointer
    auto& button = child.AddComponent<LongClickButton>();
    button.transition = engine::Selectable::Transition::None;
}

std::string Format(std::string_view format, std::string_view value) {
    std::string out(format);
    // The search resumes behind the inserted value, so a "{0}" inside the value itself is not
    // expanded and the loop ends.
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size())) {
        out.replace(at, 3, value);
    }
    return out;
}

}  // namespace

void ClickableText::Awake() { root = &FindOrCreateContainer(kContainerName); }

// Strips all leading and trailing '#' and splits at the single underscore; "#a_b_c#" gives none.
// An empty half passes here, so "#Rune_#" yields "Rune" and an empty parameter.
std::optional<std::pair<std::string, std::string>> ClickableText::Parse(const RuleMatch& match) {
    std::string_view trimmed(match.value);
    while (!trimmed.empty() && trimmed.front() == '#') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == '#') trimmed.remove_suffix(1);
    const std::size_t split = trimmed.find('_');
    if (split == std::string_view::npos || trimmed.find('_', split + 1) != std::string_view::npos) return std::nullopt;
    return std::make_pair(std::string(trimmed.substr(0, split)), std::string(trimmed.substr(split + 1)));
}

// An unknown parameter gets a shared empty list. The reference to a known one holds until
// BeforeHandleText clears the records for the next text.
const std::vector<int>& ClickableText::GlyphIndexes(const std::string& par) const {
    auto found = _info2Index.find(par);
    return found != _info2Index.end() ? found->second : kNone;
}

const std::vector<int>& ClickableText::GlyphLengths(const std::string& par) const {
    auto found = _info2Length.find(par);
    return found != _info2Length.end() ? found->second : kNone;
}

void ClickableText::BeforeHandleText(std::string&) {
    _linkOrder.clear();
    _info2Index.clear();
    _info2Length.clear();
}

void ClickableText::AfterHandleText(std::string&) {
    if (OnAnalysisInfo) OnAnalysisInfo(_linkOrder);
}

// Returns false, recording nothing, when the token has no valid replacement. Otherwise index and
// length are appended together, so entry k of both lists describes the same occurrence.
bool ClickableText::HandleText(std::string& str, const RuleMatch& match, std::string& s) {
    const auto parts = Parse(match);
    if (!parts) return false;
    const auto& [key, par] = *parts;
    std::string replacement = ClickableTextRule::ReplaceString(key, par);
    if (replacement.empty() || replacement == ClickableTextRule::kError) return false;
    // Must come before the next line, whose operator[] creates the entry and would make each
    // parameter look already known.
    if (!_info2Index.contains(par)) _linkOrder.push_back(par);
    _info2Index[par].push_back(GlyphIndex(str, match.index));
    _info2Length[par].push_back(engine::Utf8::Length(replacement));
    s = std::move(replacement);
    return true;
}

// Wraps the name already placed in `str` in its style. The offset is the growth in bytes: a 6-byte
// name styled to 20 bytes gives 14. A format of plain "{0}" changes nothing and returns false.
bool ClickableText::HandleTextStyle(std::string& str, const RuleMatch& match, std::size_t index, std::size_t length, std::string& s,
                                    int& offset) {
    offset = 0;
    const auto parts = Parse(match);
    const std::string format = parts ? ClickableTextRule::GetStyleStringByRule(parts->first, parts->second) : "{0}";
    const std::string_view replacement = std::string_view(str).substr(index, length);
    std::string styled = Format(format, replacement);
    if (styled == replacement) return false;
    offset = static_cast<int>(styled.size()) - static_cast<int>(length);
    s = std::move(styled);
    return true;
}

// Rebuilds that happen before the next Update replace each other, so the buttons are laid out
// once, from the latest corners.
void ClickableText::OnPopulateMesh(engine::Mesh& mesh) { _posList = CollectGlyphQuads(mesh); }

// Grows one rectangle over neighbouring glyphs and starts another when a glyph lies left of where
// the current one began. Three glyphs with left edges 80, 100 and 0 give two rectangles: one over
// the first two, one over the third. Top and bottom stretch to the tallest and lowest glyph of the
// line.
std::vector<engine::Rect> ClickableText::GetRectList(const std::vector<engine::Vector2>& positions, int start, int length) {
    std::vector<engine::Rect> rects;
    const int count = static_cast<int>(positions.size());
    if (start < 0 || 4 * start >= count) return rects;
    auto at = [&positions](int glyph, int corner) { return positions[static_cast<std::size_t>(4 * glyph + corner)]; };
    bool open = false;
    float left = 0, top = 0, bottom = 0, lineStart = 0;
    auto close = [&](int lastGlyph) {
        const float right = at(lastGlyph, 1).x;
        rects.push_back({left, bottom, right - left, top - bottom});
        open = false;
    };
    for (int g = start; g < start + length; ++g) {
        // The mesh can hold fewer glyphs than the link claims; the rectangle then ends at the last
        // glyph present.
        if (4 * g >= count) {
            if (open) close(g - 1);
            return rects;
        }
        if (open && at(g, 0).x < lineStart) close(g - 1);  // wrapped: this glyph starts a new line
        if (!open) {
            open = true;
            left = at(g, 0).x;
            top = at(g, 0).y;
            bottom = at(g, 3).y;
            lineStart = at(g, 3).x;
        } else {
            top = std::max(top, at(g, 0).y);
            bottom = std::min(bottom, at(g, 3).y);
        }
    }
    if (open) close(start + length - 1);
    return rects;
}

void ClickableText::Update() {
    if (_posList) LayoutButtons();
}

void ClickableText::LayoutButtons() {
    _rect2Info.clear();
    for (const std::string& par : _linkOrder) {
        const std::vector<int>& indexes = GlyphIndexes(par);
        const std::vector<int>& lengths = GlyphLengths(par);
        for (std::size_t k = 0; k < indexes.size() && k < lengths.size(); ++k) {
            for (const engine::Rect& rect : GetRectList(*_posList, indexes[k], lengths[k])) _rect2Info.emplace_back(rect, par);
        }
    }
    engine::Node* container = root.Get();
    if (container != nullptr) {
        int n = 0;
        for (const auto& [rect, par] : _rect2Info) {
            engine::Node& child = ChildAt(*container, n++, &MakeHitButton);
            // The child is still counted and hidden here, while HitRects keeps its rectangle.
            if (!EnableButton) {
                child.SetActive(false);
                continue;
            }
            child.SetActive(true);
            PlaceOver(child, {rect.x, rect.y}, {rect.xMax(), rect.yMax()});
            auto* button = child.GetComponent<LongClickButton>();
            if (button == nullptr) continue;
            // The listeners hold their own copy, because _rect2Info is cleared at the next layout.
            const std::string link = par;
            // Buttons are reused by position, so without this a press would also report the link
            // from an earlier layout.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, link] { onClick.Invoke(link); });
            button->onLongClick.RemoveAllListeners();
            button->onLongClick.AddListener([this, link] { onLongClick.Invoke(link, false); });
            button->onLongClickUp.RemoveAllListeners();
            button->onLongClickUp.AddListener([this, link] { onLongClick.Invoke(link, true); });
            // A changed long-press time reaches the buttons here, that is, at the next layout.
            button->SetLongClickTime(_longClickTime);
        }
        HideFrom(*container, n);
    }
    // Update stays idle from here until the mesh is populated again.
    _posList.reset();
}

void ClickableText::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("enableButton", EnableButton);
    reader.Read("longClickTime", _longClickTime);
}
