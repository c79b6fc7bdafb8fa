#pragma once
// TextLayout: the outcome of laying out one text — where every shown character went. Text builds
// its mesh from it, and widgets that put things over characters (links, inline icons, the caret,
// letter spacing) read it through Text::Layout().
//
// Quads: one per shown character, in reading order — every character of the display text except
// line feeds, carriage returns and tabs, spaces included; characters cut off by vertical
// truncation are not shown. Rich-text markup is not part of the display text and emits nothing.
// Quad k of the layout is quad k of the Text's mesh (before mesh modifiers), vertices 4k … 4k+3.
// The mesh quad of a visible glyph is its bitmap's rectangle; that of a space (or any character
// without pixels) is its box, drawn transparent — so every quad but those of zero-width
// characters has distinct top corners.
//
// Coordinates are the graphic's own space (the rectangle's, pivot at the origin, y up).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

struct TextGlyphQuad {
    // Index of the character in the display text (in code points).
    int charIndex = 0;
    char32_t codepoint = 0;
    // Index of the visual line (TextLayout::lines).
    int line = 0;
    // The character's box: x from the pen position to pen + advance, y from the line's descent
    // to its ascent. The drawn glyph bitmap may be smaller (see drawRect).
    Rect box;
    // The rich-text colour when hasColor; otherwise the Text's own colour applies.
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    // The face that draws it; colour glyphs (emoji) are not tinted by the text colour.
    FontKind face = FontKind::Regular;
    bool colorGlyph = false;
};

struct TextLine {
    // First quad and number of quads on this line.
    int firstQuad = 0;
    int quadCount = 0;
    // Index of the paragraph (text between line feeds) the line belongs to.
    int paragraph = 0;
    // First character (display text index) and one past the last, line break excluded.
    int firstChar = 0;
    int endChar = 0;
    float baseline = 0;
    // Top and bottom of the line box.
    float top = 0;
    float bottom = 0;
    // Left edge and width of the drawn characters (trailing spaces not counted).
    float left = 0;
    float width = 0;
};

struct TextLayout {
    // The text as shown, markup removed (UTF-8).
    std::string displayText;
    // Its length in code points.
    int displayLength = 0;
    std::vector<TextGlyphQuad> quads;
    std::vector<TextLine> lines;
    // The font size used (differs from the Text's fontSize under best fit).
    int fontSize = 0;
    // Width of the widest line and height of all lines.
    float width = 0;
    float height = 0;
    // Whether everything fitted the rectangle: no line wider than it, none cut by truncation,
    // and the lines' height within it.
    bool fits = true;
};

}  // namespace engine
