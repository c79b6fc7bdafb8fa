/*
 * Loads colour bitmaps from a font and hands them out as trimmed images. Open accepts only a face
 * with colour strikes and selects one before the object exists, so Glyph can load without choosing
 * a size. Glyph reduces its text to one code point, then answers from the cache or converts, trims
 * and stores the bitmap. The face and the cache are shared between callers and are used only under
 * the mutex.
 */
#include "tools/assetgen/EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "tools/assetgen/Utf8.h"

namespace assetgen {

namespace {

// Pads to at least four digits: 0x41 gives "U+0041" and 0x1F525 gives "U+1F525".
std::string Hex(char32_t cp) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (auto v = static_cast<unsigned>(cp); v != 0 || out.size() < 4; v >>= 4)
        out.insert(out.begin(), digits[v & 0xF]);
    return "U+" + out;
}

}  // namespace

Result<std::unique_ptr<EmojiFont>> EmojiFont::Open(const FontFile& file) {
    using R = Result<std::unique_ptr<EmojiFont>>;
    auto face = FreeTypeFace::Open(file);
    if (!face.ok()) return R::Fail(face.error());
    FT_Face ft = face.value()->Face();
    if (!FT_HAS_COLOR(ft) || ft->num_fixed_sizes < 1) {
        return R::Fail("\"" + file.path + "\" is not a colour bitmap emoji font");
    }
    // The largest strike gives the sharpest scaling.
    int best = 0;
    for (int i = 1; i < ft->num_fixed_sizes; ++i) {
        if (ft->available_sizes[i].height > ft->available_sizes[best].height) best = i;
    }
    if (FT_Select_Size(ft, best) != 0) return R::Fail("cannot select the emoji strike of \"" + file.path + "\"");
    return R::Ok(std::make_unique<EmojiFont>(std::move(face.value())));
}

Result<Image> EmojiFont::Glyph(std::string_view emoji) {
    auto decoded = DecodeUtf8(emoji);
    if (!decoded.ok()) return Result<Image>::Fail(decoded.error());
    std::u32string cps;
    for (char32_t cp : decoded.value()) {
        // Both presentation selectors are dropped, so an emoji written with or without one shares
        // a cache entry.
        if (cp != 0xFE0F && cp != 0xFE0E) cps.push_back(cp);
    }
    if (cps.size() != 1) {
        return Result<Image>::Fail(
            "emoji \"" + std::string(emoji) +
            "\" must be one code point (sequences need shaping, which the generator does not do)");
    }
    const char32_t cp = cps[0];
    // Held until the function returns. FreeType loads each glyph into the face's single slot, so
    // another load would overwrite the bitmap while it is being copied.
    const std::lock_guard<std::mutex> lock(_mutex);
    if (auto it = _cache.find(cp); it != _cache.end()) return Result<Image>::Ok(it->second);

    FT_Face ft = _face->Face();
    const FT_UInt index = FT_Get_Char_Index(ft, cp);
    // FreeType returns index 0 when the font does not map the character.
    if (index == 0)
        return Result<Image>::Fail("the emoji font has no glyph for " + Hex(cp) + " (\"" + std::string(emoji) + "\")");
    if (FT_Load_Glyph(ft, index, FT_LOAD_COLOR) != 0) return Result<Image>::Fail("cannot load emoji " + Hex(cp));
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        return Result<Image>::Fail("emoji " + Hex(cp) + " is not a colour bitmap");

    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    Image full(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not by width times 4, because a bitmap row may carry padding.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < w; ++x) {
            // BGRA, already premultiplied.
            const unsigned char* p = row + static_cast<ptrdiff_t>(x) * 4;
            full.Set(x, y, {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f});
        }
    }
    const Image::Bounds bounds = full.AlphaBounds();
    if (bounds.w == 0) return Result<Image>::Fail("emoji " + Hex(cp) + " is empty");
    Image trimmed = full.Crop(bounds.x, bounds.y, bounds.w, bounds.h);
    // Only successful results are stored; a failed emoji is looked up again on the next call.
    _cache.emplace(cp, trimmed);
    return Result<Image>::Ok(std::move(trimmed));
}

}  // namespace assetgen
