#pragma once
// Colour emoji from Noto Color Emoji, the source of every rune, item, monster and hero picture.
// The font is a fixed-size bitmap font (one strike of 136 × 128 at 109 ppem): glyphs come out at
// that size, premultiplied, trimmed to their visible pixels; callers scale them with ImageOps.
// Glyphs are cached per code point for the life of the font. Glyph() may be called from several
// threads (sprites render in parallel); calls are serialised inside.

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "tools/assetgen/FreeTypeFace.h"
#include "tools/assetgen/Image.h"

namespace assetgen {

class EmojiFont {
public:
    static Result<std::unique_ptr<EmojiFont>> Open(const FontFile& file);
    explicit EmojiFont(std::unique_ptr<FreeTypeFace> face) : _face(std::move(face)) {}

    // The picture of one emoji written as UTF-8: a single code point, optionally followed by the
    // emoji presentation selector U+FE0F. Sequences that need text shaping (ZWJ, flags, skin
    // tones) are refused with a message naming them.
    Result<Image> Glyph(std::string_view emoji);

private:
    std::mutex _mutex;
    std::unique_ptr<FreeTypeFace> _face;
    std::map<char32_t, Image> _cache;
};

}  // namespace assetgen
