/*
 * Turns parsed characters into positioned lines and quads, with y pointing up. Generate measures
 * each character, splits the paragraphs into line spans, decides how many lines are shown, then
 * places those lines and a box for each visible character or space. The CJK and punctuation tests
 * steer where a line may break. GenerateBestFit calls Generate at several sizes and reads `fits`
 * from the result to choose one. Nothing is kept between calls; the results live in the caller's
 * TextLayout.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphCache.h"

namespace engine {
namespace {

// Slack for float rounding, in canvas units, so a line that exactly fills its rectangle is not
// wrapped or called too large.
constexpr float kEpsilon = 0.01f;

// Matches the ordinary space alone. The ideographic space U+3000 falls in an IsCjk range instead,
// so it counts towards a line's width even at the end.
bool IsSpace(char32_t c) { return c == U' '; }
bool IsControl(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; }

// Characters that get no quad keep a default `choice`; it is not read for them.
struct Measured {
    float advance = 0;
    GlyphChoice choice;
};

// Break opportunity before chars[i] (i > 0), ignoring width.
bool CanBreakBefore(const std::vector<StyledChar>& chars, std::size_t i) {
    const char32_t c = chars[i].codepoint;
    const char32_t prev = chars[i - 1].codepoint;
    // These refusals come before the tests that allow a break. In "你好，世界" a break may fall before
    // 好 or 世 but not before ，, and in "a b" it falls before the b, which leaves the space on the
    // earlier line.
    if (TextGenerator::IsClosingPunctuation(c) || IsSpace(c)) return false;
    if (TextGenerator::IsOpeningPunctuation(prev)) return false;
    if (IsSpace(prev) || prev == U'\t') return true;
    return TextGenerator::IsCjk(c) || TextGenerator::IsCjk(prev);
}

}  // namespace

// Decides where lines may break more than which script a character is in: Hangul, full-width
// forms, symbols and emoji are included, so a break may fall on either side of them.
bool TextGenerator::IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x1F000 && c <= 0x1FAFF);
}

// Characters that should not begin a line. '%' is among them so that "50%" stays together.
bool TextGenerator::IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U',': case U'.': case U'!': case U'?': case U':': case U';': case U')': case U']': case U'}': case U'%':
        case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！': case U'）': case U'」': case U'』':
        case U'】': case U'》': case U'〉': case U'〕': case U'”': case U'’': case U'…': case U'．': case U'］': case U'｝':
        case U'ー': case U'·': case U'・':
            return true;
        default:
            return false;
    }
}

// Characters that should not end a line, so a bracket or quote stays with what it opens.
bool TextGenerator::IsOpeningPunctuation(char32_t c) {
    switch (c) {
        case U'(': case U'[': case U'{': case U'（': case U'【': case U'《': case U'「': case U'『': case U'〈': case U'〔':
        case U'“': case U'‘': case U'［': case U'｛':
            return true;
        default:
            return false;
    }
}

void TextGenerator::Generate(const std::vector<StyledChar>& chars, const std::string& displayText, const TextGenerationSettings& settings,
                             TextLayout& out) {
    out.displayText = displayText;
    out.displayLength = static_cast<int>(chars.size());
    out.quads.clear();
    out.lines.clear();
    out.fontSize = settings.fontSize;
    out.width = 0;
    out.height = 0;
    out.fits = true;

    const float size = static_cast<float>(std::max(settings.fontSize, 0));
    const FontKind baseFace = settings.bold ? FontKind::Bold : FontKind::Regular;
    const FontLineMetrics metrics = GlyphCache::LineMetrics(baseFace);
    // Font metrics are per unit of font size, so they are multiplied by it. descent is a positive
    // distance below the baseline.
    const float ascent = metrics.ascender * size;
    const float descent = metrics.descender * size;
    const float lineStep = metrics.lineHeight * size * settings.lineSpacing;
    const float spaceAdvance = GlyphCache::Choose(baseFace, U' ').advance * size;
    const Rect& rect = settings.rect;

    // Advances of every character.
    std::vector<Measured> measured(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].codepoint;
        if (c == U'\n' || c == U'\r') continue;
        if (c == U'\t') {
            // A tab is a fixed four spaces wide; it does not align to tab stops.
            measured[i].advance = spaceAdvance * 4;
            continue;
        }
        measured[i].choice = GlyphCache::Choose(chars[i].bold ? FontKind::Bold : baseFace, c);
        measured[i].advance = measured[i].choice.advance * size;
    }

    // Lines: [start, end) of character indices, by paragraph.
    struct LineSpan {
        std::size_t start, end;
        int paragraph;
    };
    std::vector<LineSpan> spans;
    int paragraph = 0;
    std::size_t paragraphStart = 0;
    // Runs one past the last character so the final paragraph is closed without a "\n". An empty
    // text therefore gives one empty line, and "a\n" gives two lines.
    for (std::size_t p = 0; p <= chars.size(); ++p) {
        if (p < chars.size() && chars[p].codepoint != U'\n') continue;
        // Paragraph [paragraphStart, p).
        std::size_t lineStart = paragraphStart;
        std::size_t lastBreak = lineStart;
        float x = 0;
        for (std::size_t i = paragraphStart; i < p; ++i) {
            if (i > lineStart && CanBreakBefore(chars, i)) lastBreak = i;
            const float advance = measured[i].advance;
            // Spaces do not start a new line; they hang past the edge. The i > lineStart test
            // leaves at least one character on each line, so the loop advances even at zero width.
            if (settings.wrap && !IsSpace(chars[i].codepoint) && i > lineStart && x + advance > rect.width + kEpsilon) {
                // lastBreak equal to lineStart means no break was found, and the word is cut at i.
                // With characters 30 wide and a width of 100, "abcd" is cut before the d.
                const std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
                spans.push_back({lineStart, breakAt, paragraph});
                lineStart = breakAt;
                lastBreak = lineStart;
                x = 0;
                // Characters between the break and i move to the new line, so their widths are
                // added again. With 30 each in a width of 100, "a bcd" overflows at c, breaks
                // before b and restarts with x at 30.
                for (std::size_t k = lineStart; k < i; ++k) x += measured[k].advance;
            }
            x += advance;
        }
        spans.push_back({lineStart, p, paragraph});
        ++paragraph;
        paragraphStart = p + 1;
    }

    // Which lines are shown.
    const auto blockHeight = [&](std::size_t lines) { return lines == 0 ? 0.0f : ascent + descent + static_cast<float>(lines - 1) * lineStep; };
    // Whole lines are dropped from the end, but the first is kept even when it is too tall. With
    // ascent 30, descent 10 and a step of 50, three lines need 140 and two need 90, so a height of
    // 100 shows two.
    std::size_t shown = spans.size();
    if (settings.truncate) {
        while (shown > 1 && blockHeight(shown) > rect.height + kEpsilon) --shown;
    }
    out.height = blockHeight(shown);
    // Dropping a line counts as not fitting, which makes best fit try a smaller size.
    out.fits = shown == spans.size() && out.height <= rect.height + kEpsilon;

    const int vertical = VerticalIndex(settings.alignment);
    const int horizontal = HorizontalIndex(settings.alignment);
    // The top edge of the block. For a rectangle from y 0 to 100 and a block 40 high it is 100 for
    // upper, 70 for middle and 40 for lower.
    const float top = vertical == 0 ? rect.yMax() : vertical == 1 ? rect.yMax() - (rect.height - out.height) / 2 : rect.y + out.height;

    for (std::size_t l = 0; l < spans.size(); ++l) {
        const LineSpan& span = spans[l];
        float width = 0;
        float trailing = 0;
        // Spaces wait in `trailing` and are added once something follows them, so those at the
        // line's end do not shift centred or right-aligned text. With 10 per character, "a b " is
        // 30 wide.
        for (std::size_t i = span.start; i < span.end; ++i) {
            if (IsControl(chars[i].codepoint) && chars[i].codepoint != U'\t') continue;
            if (IsSpace(chars[i].codepoint)) {
                trailing += measured[i].advance;
            } else {
                width += trailing + measured[i].advance;
                trailing = 0;
            }
        }
        if (settings.wrap && width > rect.width + kEpsilon) out.fits = false;
        if (!settings.wrap && width > rect.width + kEpsilon) out.fits = false;
        // Hidden lines are skipped only after their width has been checked, so `fits` covers the
        // whole text.
        if (l >= shown) continue;
        out.width = std::max(out.width, width);

        TextLine line;
        line.paragraph = span.paragraph;
        line.firstChar = static_cast<int>(span.start);
        line.endChar = static_cast<int>(span.end);
        line.baseline = top - ascent - static_cast<float>(l) * lineStep;
        line.top = line.baseline + ascent;
        line.bottom = line.baseline - descent;
        line.left = rect.x + (rect.width - width) * static_cast<float>(horizontal) / 2.0f;
        line.width = width;
        line.firstQuad = static_cast<int>(out.quads.size());
        float pen = line.left;
        for (std::size_t i = span.start; i < span.end; ++i) {
            const StyledChar& c = chars[i];
            if (c.codepoint == U'\r') continue;
            if (c.codepoint == U'\t') {
                pen += measured[i].advance;
                continue;
            }
            TextGlyphQuad quad;
            // Tabs and carriage returns get no quad, so a quad's position in the list can differ
            // from its character index.
            quad.charIndex = static_cast<int>(i);
            quad.codepoint = c.codepoint;
            quad.line = static_cast<int>(out.lines.size());
            // The box covers the full advance and line height, not the glyph's ink. Spaces get one
            // too, including those beyond line.width.
            quad.box = {pen, line.bottom, measured[i].advance, ascent + descent};
            quad.hasColor = c.hasColor;
            quad.color = c.hasColor ? c.color : Color::White();
            quad.bold = c.bold;
            quad.italic = c.italic;
            quad.face = measured[i].choice.face;
            quad.colorGlyph = measured[i].choice.color;
            out.quads.push_back(quad);
            pen += measured[i].advance;
        }
        line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        out.lines.push_back(line);
    }
}

// Binary search over whole sizes, resting on the idea that if one size fits, smaller ones do too.
// For 10 to 40 with 30 the largest that fits, it tries 25, 33, 29, 31 and 30. `settings` is a
// copy, so the caller's font size is unchanged.
void TextGenerator::GenerateBestFit(const std::vector<StyledChar>& chars, const std::string& displayText, TextGenerationSettings settings,
                                    int minSize, int maxSize, TextLayout& out) {
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    int low = minSize;
    int high = maxSize;
    // Stays at the minimum when no size fits.
    int best = minSize;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        settings.fontSize = mid;
        Generate(chars, displayText, settings, out);
        if (out.fits) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    settings.fontSize = best;
    // Generated again because `out` holds the last size tried, which may be one that did not fit.
    Generate(chars, displayText, settings, out);
}

}  // namespace engine
