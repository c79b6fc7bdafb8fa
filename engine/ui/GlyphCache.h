#pragma once
// GlyphCache: the glyph side of the font library, used by Text and TextGenerator — which face
// draws a character, its advance and the font's line metrics (scale-independent, in em), and
// the rasterised glyphs in shared pages. FreeType stays inside its implementation.
//
// Face choice for a character: the requested text face (regular or bold), then the colour emoji
// face, then the other text face; when none has it, the requested face's "missing glyph" box.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Texture.h"

namespace engine {

struct FontLineMetrics {
    // In em: the ascender above the baseline, the descender below it (positive), and the
    // distance between baselines.
    float ascender = 0.88f;
    float descender = 0.12f;
    float lineHeight = 1.0f;
};

struct GlyphChoice {
    FontKind face = FontKind::Regular;
    // Horizontal advance in em.
    float advance = 0;
    // Drawn from a colour bitmap (emoji): vertex colours should not tint it.
    bool color = false;
};

struct GlyphKey {
    FontKind face = FontKind::Regular;
    char32_t codepoint = 0;
    // Raster size: pixels per em for text faces, the box height in pixels for emoji.
    int pixelSize = 0;
    constexpr bool operator==(const GlyphKey&) const = default;
};

struct PlacedGlyph {
    // No pixels (a space, a glyph with an empty outline, or one that did not fit a page).
    bool empty = true;
    // The bitmap in raster pixels relative to the pen on the baseline: left and top offsets
    // (y up), width and height.
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    Vector2 uvTopLeft;
    Vector2 uvBottomRight;
};

class GlyphCache {
public:
    // Line metrics of a text face (Regular or Bold; Emoji gives Regular's).
    static FontLineMetrics LineMetrics(FontKind face);
    // Which face draws `codepoint` when `preferred` is asked for, and its advance.
    static GlyphChoice Choose(FontKind preferred, char32_t codepoint);
    // Emoji are drawn in a box of this many em high, sitting this far below the baseline.
    static constexpr float kEmojiHeightEm = 1.0f;
    static constexpr float kEmojiDescentEm = 0.12f;

    // Rasterises (where needed) every glyph of `keys` into one page and returns it; `placed`
    // receives one entry per key, in order.
    static TexturePtr Rasterize(std::span<const GlyphKey> keys, std::vector<PlacedGlyph>& placed);
    // A uv inside the page's reserved transparent corner, for quads that show nothing.
    static Vector2 TransparentUv();

    // ---- For FontLibrary -------------------------------------------------------------------
    static bool FaceAvailable(FontKind face);
    static std::vector<TexturePtr> Pages();
    // Drops the rasterised pages (the raster scale changed); faces stay loaded.
    static void ClearPages();
    // Unloads everything.
    static void Reset();
};

}  // namespace engine
