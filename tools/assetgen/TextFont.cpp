/*
 * Turns a line of UTF-8 text into coverage masks, one for the letters and, when asked, one for
 * their outline. Render moves a pen along the line, renders the glyphs to separate bitmaps,
 * measures the box around all the ink and stamps the bitmaps into it. Colour is left to the
 * caller. Calls on one font take turns, because they share a FreeType face.
 */
#include "tools/assetgen/TextFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Utf8.h"

namespace assetgen {

namespace {

// One rendered glyph bitmap placed relative to the pen origin of the line.
struct Placed {
    std::vector<float> alpha;
    int width = 0, height = 0;
    // A bitmap reaching 20 pixels above the baseline has top = -20.
    int left = 0, top = 0;  // pixel position of the bitmap's top-left corner, y down from baseline
};

// Renders `glyph` (consumed) to a coverage bitmap at pen x `penX`.
bool RenderGlyph(FT_Glyph glyph, int penX, Placed& out) {
    // On success this frees the outline glyph and puts the bitmap glyph in its place; on failure
    // the original is still ours. Either way one FT_Done_Glyph is due.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = penX + bitmapGlyph->left;
    out.top = -bitmapGlyph->top;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Rows are pitch bytes apart, which can be more than the width.
            out.alpha[static_cast<size_t>(y) * out.width + x] =
                bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + x] / 255.0f;
        }
    }
    FT_Done_Glyph(glyph);
    return true;
}

void Stamp(Image& target, const Placed& p, int originX, int originY) {
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const int tx = originX + p.left + x, ty = originY + p.top + y;
            if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
            Color& c = target.Mutable(tx, ty);
            // Taking the larger value keeps overlapping glyphs from building up: 0.5 on 0.5 stays
            // 0.5.
            const float a = std::max(c.a, p.alpha[static_cast<size_t>(y) * p.width + x]);
            c = {a, a, a, a};
        }
    }
}

}  // namespace

Result<std::unique_ptr<TextFont>> TextFont::Open(const FontFile& file) {
    using R = Result<std::unique_ptr<TextFont>>;
    auto face = FreeTypeFace::Open(file);
    if (!face.ok()) return R::Fail(face.error());
    // Render strokes outlines and loads glyphs with embedded bitmaps turned off, so it cannot use
    // a bitmap-only font.
    if (!FT_IS_SCALABLE(face.value()->Face())) return R::Fail("\"" + file.path + "\" is not an outline font");
    return R::Ok(std::make_unique<TextFont>(std::move(face.value())));
}

Result<TextFont::Masks> TextFont::Render(std::string_view text, int pixelSize, float outlineWidth, float spacing) {
    using R = Result<Masks>;
    auto decoded = DecodeUtf8(text);
    if (!decoded.ok()) return R::Fail(decoded.error());
    // The pixel size and the loaded glyph are state of the shared face, so the lock is held until
    // return.
    const std::lock_guard<std::mutex> lock(_mutex);
    FT_Face face = _face->Face();
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        return R::Fail("cannot size the text font to " + std::to_string(pixelSize) + " px");
    }
    FT_Stroker stroker = nullptr;
    if (outlineWidth > 0.0f) {
        if (FT_Stroker_New(face->glyph->library, &stroker) != 0) return R::Fail("cannot create a FreeType stroker");
        // The radius is in 1/64 pixel units: an outline of 2 pixels becomes 128.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outlineWidth * 64.0f)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }

    std::vector<Placed> fills, outlines;
    float pen = 0.0f;
    std::string failure;
    for (char32_t cp : decoded.value()) {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            failure = "the text font has no glyph for a character of \"" + std::string(text) + "\"";
            // Leaves the loop instead of returning, so the stroker is still freed below.
            break;
        }
        // Only the drawn position is rounded; pen keeps its fraction, so rounding errors don't add
        // up along the line.
        const int penX = static_cast<int>(std::lround(pen));
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
            failure = "cannot copy a glyph of \"" + std::string(text) + "\"";
            break;
        }
        if (stroker != nullptr) {
            FT_Glyph stroked = nullptr;
            // Strokes a copy, because the fill still needs the original. The outer border alone
            // gives a grown solid letter, not a ring, so the fill has to be painted over it.
            if (FT_Glyph_Copy(glyph, &stroked) == 0 && FT_Glyph_StrokeBorder(&stroked, stroker, 0, 1) == 0) {
                Placed p;
                if (RenderGlyph(stroked, penX, p)) outlines.push_back(std::move(p));
            }
        }
        Placed p;
        if (RenderGlyph(glyph, penX, p)) fills.push_back(std::move(p));
        // Advances are in 1/64 pixels too: 832 moves the pen by 13, plus the spacing.
        pen += static_cast<float>(face->glyph->advance.x) / 64.0f + spacing;
    }
    if (stroker != nullptr) FT_Stroker_Done(stroker);
    if (!failure.empty()) return R::Fail(failure);

    int minX = 1 << 30, minY = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
    for (const auto* list : {&fills, &outlines}) {
        for (const Placed& p : *list) {
            // A space has no bitmap; it has already moved the pen and must not stretch the box.
            if (p.width == 0 || p.height == 0) continue;
            minX = std::min(minX, p.left);
            minY = std::min(minY, p.top);
            maxX = std::max(maxX, p.left + p.width);
            maxY = std::max(maxY, p.top + p.height);
        }
    }
    // Without ink the box keeps its starting values, as for empty text or nothing but spaces.
    if (maxX <= minX) return R::Fail("text \"" + std::string(text) + "\" draws nothing");
    // Fill and outline share this box, so the same x, y means the same spot in both. Ink from -24
    // to 5 gives height 29 with the baseline at row 24.
    Masks masks{Image(maxX - minX, maxY - minY), Image(), -minY};
    for (const Placed& p : fills) Stamp(masks.fill, p, -minX, -minY);
    if (!outlines.empty()) {
        masks.outline = Image(maxX - minX, maxY - minY);
        for (const Placed& p : outlines) Stamp(masks.outline, p, -minX, -minY);
    }
    return R::Ok(std::move(masks));
}

}  // namespace assetgen
