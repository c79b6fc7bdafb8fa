/*
 * Turns a raw string into the shown one in two passes over the node's handlers. The first pass
 * replaces tokens from left to right and records where each accepted replacement stands; the
 * second offers those records for styling. Styling waits until no token is left, so handlers that
 * measure positions during the first pass see text without the tags added later. A string set
 * while the component is inactive is parked in _tmpText and goes through the same path on enable.
 */
#include "widgets/CustomRuleText.h"

#include "config/LanguageMagr.h"
#include "engine/ui/Utf8.h"
#include "framework/common/Logger.h"

namespace {

bool IsWordCodepoint(char32_t c) {
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_';
    if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;       // Latin-1 spaces and symbols
    if (c >= 0x2000 && c <= 0x206F) return false;                // general punctuation
    if (c >= 0x3000 && c <= 0x303F) return false;                // CJK symbols and punctuation
    if (c >= 0xFF00 && c <= 0xFF0F) return false;                // full-width ASCII punctuation
    if (c >= 0xFF1A && c <= 0xFF20) return false;
    // U+FF3F, the full-width low line, stays a word character like the ASCII '_'.
    if (c >= 0xFF3B && c <= 0xFF40 && c != 0xFF3F) return false;
    if (c >= 0xFF5B && c <= 0xFF65) return false;
    return true;
}

// A recorded replacement of the replacement pass.
struct Replacement {
    RuleMatch match;
    // Byte offset before any styling; the styling pass adds the shift caused by earlier entries.
    std::size_t index = 0;
    std::size_t length = 0;
};

}  // namespace

std::optional<RuleMatch> CustomRuleText::FindToken(std::string_view str) {
    // A failed start moves on only to the next '#', which may be the one that ended the failed
    // attempt: in "##A#" the first '#' has nothing between it and the next, and the token found is
    // "#A#" at index 1.
    for (std::size_t start = str.find('#'); start != std::string_view::npos; start = str.find('#', start + 1)) {
        std::size_t end = start + 1;
        while (end < str.size()) {
            char32_t codepoint = 0;
            const std::size_t size = engine::Utf8::DecodeAt(str, end, codepoint);
            if (codepoint != U'/' && !IsWordCodepoint(codepoint)) break;
            end += size;
        }
        if (end > start + 1 && end < str.size() && str[end] == '#') {
            return RuleMatch{std::string(str.substr(start, end + 1 - start)), start, end + 1 - start};
        }
    }
    return std::nullopt;
}

std::vector<CustomRuleHandler*> CustomRuleText::Handlers() const { return GetNode().GetComponents<CustomRuleHandler>(); }

void CustomRuleText::SetText(int textID) { SetText(std::string_view(LanguageMagr::Id2Text(textID))); }

void CustomRuleText::SetText(std::string_view text) {
    if (!IsActiveAndEnabled()) {
        _tmpText = std::string(text);
        return;
    }
    _tmpText.reset();
    std::string str(text);
    const std::vector<CustomRuleHandler*> handlers = Handlers();
    for (CustomRuleHandler* handler : handlers) handler->BeforeHandleText(str);

    std::vector<Replacement> replacements;
    int replaced = 0;
    // The search restarts from the beginning each round because the replacement has changed the
    // string and its offsets.
    for (std::optional<RuleMatch> match = FindToken(str); match; match = FindToken(str)) {
        // The 257th token found ends the loop; the replacements made so far are still styled and
        // shown.
        if (++replaced > kMaxReplacements) {
            Logger::Error("规则文本的替换没有结束: " + std::string(text));
            break;
        }
        std::string replacement;
        bool accepted = false;
        for (CustomRuleHandler* handler : handlers) {
            if (handler->HandleText(str, *match, replacement)) {
                accepted = true;
                break;
            }
        }
        if (!accepted) replacement = kHandlerError;
        else replacements.push_back({*match, match->index, replacement.size()});
        str.replace(match->index, match->length, replacement);
    }

    // Sum of the length changes so far. If a 3-byte replacement at 5 is styled into 10 bytes, a
    // handler must report 7, and an entry recorded at 12 is then looked up at 19.
    long offset = 0;
    for (const Replacement& entry : replacements) {
        const std::size_t index = static_cast<std::size_t>(static_cast<long>(entry.index) + offset);
        if (index + entry.length > str.size()) continue;
        for (CustomRuleHandler* handler : handlers) {
            std::string styled;
            int change = 0;
            if (handler->HandleTextStyle(str, entry.match, index, entry.length, styled, change)) {
                str.replace(index, entry.length, styled);
                offset += change;
                break;
            }
        }
    }

    for (CustomRuleHandler* handler : handlers) handler->AfterHandleText(str);
    engine::Text::SetText(str);
}

void CustomRuleText::OnEnable() {
    if (_tmpText && !_tmpText->empty()) {
        // A copy is needed because SetText takes a view and resets _tmpText before it reads the
        // text.
        const std::string text = *_tmpText;
        SetText(text);
    }
    engine::Text::OnEnable();
}
