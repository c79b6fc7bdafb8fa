#pragma once
// FontLibrary: the fonts the UI draws text with, shared by every Text of the program, and the
// glyph pages they are rasterised into.
//
// ---- Fonts -----------------------------------------------------------------------------------
//   Regular  Noto Sans CJK SC Regular — NotoSansCJK-Regular.ttc, face 2
//   Bold     Noto Sans CJK SC Bold    — NotoSansCJK-Bold.ttc, face 2
//   Emoji    Noto Color Emoji         — NotoColorEmoji.ttf (colour bitmaps; used for characters
//            the text face lacks)
// Each is looked for along a list of usual install folders (Debian's first). An override set with
// SetOverride (the application passes its setting), or the environment variable
// RUNEREEL_FONT_REGULAR / RUNEREEL_FONT_BOLD / RUNEREEL_FONT_EMOJI ("path" or "path#face"),
// replaces the list for that font. Fonts load on first use; a font that cannot be found is an
// error logged once, and texts then draw only what the other fonts have (or nothing).
//
// ---- Raster scale ----------------------------------------------------------------------------
// Layout is in canvas units and does not depend on the window. Glyph bitmaps are rasterised at
// fontSize × RasterScale() pixels, so they match the window's real pixels: the backend sets the
// scale to the canvas scaler's window pixels per canvas unit (and again when the window is
// resized); every text then rebuilds. Default 1.
//
// ---- Glyph pages -----------------------------------------------------------------------------
// Glyphs are packed into RGBA textures of kPageSize × kPageSize (white with coverage as alpha for
// text, the colours for emoji). One text's glyphs always sit in one page; when the newest page is
// full a new one is opened. Pages are never evicted during a run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Texture.h"

namespace engine {

enum class FontKind { Regular, Bold, Emoji };

struct FontFileRef {
    std::string path;
    int faceIndex = 0;
};

class FontLibrary {
public:
    static constexpr int kPageSize = 1024;

    // Replaces the search list for `kind` with this one file (empty path: back to the list).
    static void SetOverride(FontKind kind, FontFileRef file);
    // The usual install locations for `kind`, in search order.
    static std::vector<FontFileRef> Candidates(FontKind kind);
    // The file used for `kind` (override, environment, then the first candidate that exists).
    static std::optional<FontFileRef> Locate(FontKind kind);
    // Whether the font could be loaded (loads it if needed).
    static bool IsAvailable(FontKind kind);

    static float RasterScale();
    // Values <= 0 or not finite are ignored. A change re-rasterises on the texts' next rebuild.
    static void SetRasterScale(float scale);
    // Grows whenever previously made glyph pages became stale (raster scale change, reset):
    // texts compare it to rebuild.
    static std::uint64_t Generation();

    // The glyph pages made so far (for the renderer's diagnostics and tests).
    static std::vector<TexturePtr> Pages();

    // Unloads fonts and pages and forgets overrides (tests).
    static void ResetState();
};

}  // namespace engine
