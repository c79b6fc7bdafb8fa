/*
 * Turns marked-up text into styled characters in one pass from left to right. Recognised tags
 * change a list of open tags, from which the current style is derived; everything else is copied
 * out with that style. The character list and the display text grow together, one code point at a
 * time.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Bold, Italic, Color };

struct OpenTag {
    TagKind kind;
    Color color;
};

}  // namespace

// Tries the names first, in exact lower case, then the hex forms. "#FF8000" becomes 1, 128 / 255 =
// 0.502 and 0, with alpha 1. On failure out is left untouched.
bool RichText::ParseColor(std::string_view value, Color& out) {
    static constexpr std::array<std::pair<std::string_view, Color>, 11> kNames{{
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    }};
    for (const auto& [name, color] : kNames) {
        if (value == name) {
            out = color;
            return true;
        }
    }
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return false;
    std::array<float, 4> channels{0, 0, 0, 1};
    // Seven characters give three rounds and nine give four, so the alpha default survives in the
    // short form.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const int hi = HexDigit(value[1 + i * 2]);
        const int lo = HexDigit(value[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void RichText::Parse(std::string_view text, bool markup, std::vector<StyledChar>& out, std::string& displayText) {
    out.clear();
    displayText.clear();
    std::vector<OpenTag> open;
    StyledChar style;
    // Rebuilds the style from all open tags instead of undoing one, so closing an inner colour
    // brings back the outer one; the last open colour wins.
    auto restyle = [&open, &style] {
        style = {};
        for (const OpenTag& tag : open) {
            if (tag.kind == TagKind::Bold) style.bold = true;
            if (tag.kind == TagKind::Italic) style.italic = true;
            if (tag.kind == TagKind::Color) {
                style.hasColor = true;
                style.color = tag.color;
            }
        }
    };
    // Searches from the innermost tag outwards and may remove one from the middle: after
    // "<b><i></b>" italic is still open.
    auto closeTag = [&open](TagKind kind) {
        for (std::size_t i = open.size(); i-- > 0;) {
            if (open[i].kind == kind) {
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    };
    // Applies the tag text between '<' and '>' if it is one we understand.
    auto applyTag = [&](std::string_view tag) {
        if (tag == "b") {
            open.push_back({TagKind::Bold, {}});
            return true;
        }
        if (tag == "i") {
            open.push_back({TagKind::Italic, {}});
            return true;
        }
        if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            // The length check keeps a lone quote from counting as both the opening and the
            // closing one.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            Color color;
            if (!ParseColor(value, color)) return false;
            open.push_back({TagKind::Color, color});
            return true;
        }
        if (tag == "/b") return closeTag(TagKind::Bold);
        if (tag == "/i") return closeTag(TagKind::Italic);
        if (tag == "/color") return closeTag(TagKind::Color);
        return false;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            const std::size_t end = text.find('>', i + 1);
            // When the tag is refused, just the '<' is shown and scanning resumes right after it.
            // So "<<b>x" shows '<' and then a bold x.
            if (end != std::string_view::npos && applyTag(text.substr(i + 1, end - i - 1))) {
                restyle();
                i = end + 1;
                continue;
            }
        }
        // One code point, shown as written.
        StyledChar shown = style;
        // Advances by the bytes the code point took up, which keeps i on a character boundary.
        i += Utf8::DecodeAt(text, i, shown.codepoint);
        out.push_back(shown);
        Utf8::Append(displayText, shown.codepoint);
    }
}

}  // namespace engine
