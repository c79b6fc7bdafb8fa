#pragma once
// Outline text from Noto Sans CJK, for the pictures that carry lettering: digit images, the
// logo, button glyphs. Renders a single line as two white coverage masks of the same size — the
// letters and, when asked, a round-joined outline around them (FreeType's stroker) — which the
// sprite renderer then paints with the recipe's colours.

#include <memory>
#include <mutex>
#include <string_view>

#include "tools/assetgen/FreeTypeFace.h"
#include "tools/assetgen/Image.h"

namespace assetgen {

class TextFont {
public:
    struct Masks {
        Image fill;
        // Empty when no outline was asked for.
        Image outline;
        // Row of the masks on which the letters stand.
        int baseline = 0;
    };

    static Result<std::unique_ptr<TextFont>> Open(const FontFile& file);
    explicit TextFont(std::unique_ptr<FreeTypeFace> face) : _face(std::move(face)) {}

    // Lays out `text` (UTF-8) on one line at `pixelSize` with `spacing` extra pixels between
    // letters; the masks are cropped to the inked pixels (outline included).
    Result<Masks> Render(std::string_view text, int pixelSize, float outlineWidth, float spacing);

private:
    std::mutex _mutex;
    std::unique_ptr<FreeTypeFace> _face;
};

}  // namespace assetgen
