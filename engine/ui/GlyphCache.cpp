/*
 * Turns characters into glyph images in shared textures: it picks a face, measures the advance in
 * em, renders with FreeType and packs the result into a page. Faces and pages live in one static
 * State, where a face loads on first request and a failed load is not retried until Reset.
 * Rasterize looks for a page that already has all its keys, then adds to the newest page, then
 * starts a fresh one, going through Place, RenderGlyph and Pack. The state has no locking and
 * FreeType keeps the current size and glyph inside the face, so calls must not overlap.
 */
#include "engine/ui/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kPage = FontLibrary::kPageSize;
// Transparent block kept at every page's top-left corner for quads that show nothing.
constexpr int kReserved = 4;
// Empty pixels around every glyph, so filtering never reaches a neighbour.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 480;

// Face takes the low two bits, the size starts at bit 2 and the codepoint at bit 24. 'A' (65) at
// size 20 in Bold mixes 65 << 24, 80 and 1. Collisions only cost time, since the map still
// compares whole keys.
struct KeyHash {
    std::size_t operator()(const GlyphKey& key) const {
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(key.codepoint) << 24) ^
                                          (static_cast<std::uint64_t>(key.pixelSize) << 2) ^ static_cast<std::uint64_t>(key.face));
    }
};

// Holds a raw FreeType handle that only State::Reset releases. The advances are in em and the
// indices belong to the font, so both caches hold at any pixel size.
struct Face {
    FT_Face face = nullptr;
    bool tried = false;
    bool color = false;
    int strike = -1;
    float strikeHeight = 0;
    FontLineMetrics metrics;
    std::unordered_map<char32_t, FT_UInt> indices;
    std::unordered_map<char32_t, float> advances;
};

struct Page {
    TexturePtr texture;
    // Starting at kReserved with a shelf that is already kReserved high keeps the first glyph, and
    // the next shelf, out of the transparent corner.
    int shelfX = kReserved;
    int shelfY = 0;
    int shelfHeight = kReserved;
    std::unordered_map<GlyphKey, PlacedGlyph, KeyHash> glyphs;
};

// Rows are tightly packed, four bytes per pixel with straight alpha; left and top are offsets from
// the pen, y up.
struct Bitmap {
    int width = 0;
    int height = 0;
    float left = 0;
    float top = 0;
    std::vector<std::uint8_t> rgba;
};

class State {
public:
    ~State() { Reset(); }

    void Reset() {
        pages.clear();
        for (Face& face : faces) {
            // Faces must be closed before the library, because FT_Done_FreeType destroys the faces
            // it still owns. Assigning a blank Face also clears tried, so the next Get loads
            // again.
            if (face.face) FT_Done_Face(face.face);
            face = Face{};
        }
        if (library) FT_Done_FreeType(library);
        library = nullptr;
        libraryFailed = false;
        warnedFull = false;
    }

    Face* Get(FontKind kind) {
        Face& face = faces[static_cast<std::size_t>(kind)];
        if (!face.tried) Load(kind, face);
        return face.face ? &face : nullptr;
    }

    FT_Library library = nullptr;
    bool libraryFailed = false;
    bool warnedFull = false;
    std::array<Face, 3> faces;
    std::vector<Page> pages;

private:
    void Load(FontKind kind, Face& face) {
        // Set before anything can fail, so every early return below leaves the face marked and its
        // error is logged once.
        face.tried = true;
        // The failure flag is shared by the three kinds, so a FreeType that cannot start is
        // reported once, not per font.
        if (!library && !libraryFailed && FT_Init_FreeType(&library) != 0) {
            libraryFailed = true;
            library = nullptr;
            Log::Write(LogLevel::Error, "字体库初始化失败: FreeType could not start");
        }
        if (!library) return;
        const std::optional<FontFileRef> file = FontLibrary::Locate(kind);
        const char* name = kind == FontKind::Regular ? "regular" : kind == FontKind::Bold ? "bold" : "emoji";
        if (!file) {
            Log::Write(LogLevel::Error, std::string("找不到字体: no ") + name + " font in the search paths");
            return;
        }
        if (FT_New_Face(library, file->path.c_str(), file->faceIndex, &face.face) != 0) {
            face.face = nullptr;
            Log::Write(LogLevel::Error, "字体加载失败: " + file->path + "#" + std::to_string(file->faceIndex));
            return;
        }
        FT_Face f = face.face;
        // A colour font that also has outlines takes the other branch and is drawn as plain
        // coverage. A face taking this branch keeps the default line metrics.
        if (FT_HAS_COLOR(f) && f->num_fixed_sizes > 0 && !FT_IS_SCALABLE(f)) {
            // A bitmap colour font: use its largest strike and scale the bitmaps ourselves.
            face.color = true;
            int best = 0;
            for (int i = 1; i < f->num_fixed_sizes; ++i) {
                if (f->available_sizes[i].height > f->available_sizes[best].height) best = i;
            }
            face.strike = best;
            face.strikeHeight = static_cast<float>(f->available_sizes[best].height);
            FT_Select_Size(f, best);
        } else if (f->units_per_EM > 0) {
            const float em = static_cast<float>(f->units_per_EM);
            face.metrics.ascender = static_cast<float>(f->ascender) / em;
            // FreeType's descender is negative below the baseline, hence the sign change: with
            // 1000 units per em, 880, -120 and 1000 become 0.88, 0.12 and 1.0.
            face.metrics.descender = static_cast<float>(-f->descender) / em;
            face.metrics.lineHeight = static_cast<float>(f->height) / em;
        }
    }
};

State& Fonts() {
    static State state;
    return state;
}

FT_UInt IndexOf(Face& face, char32_t codepoint) {
    auto found = face.indices.find(codepoint);
    if (found != face.indices.end()) return found->second;
    const FT_UInt index = FT_Get_Char_Index(face.face, codepoint);
    // Index 0, FreeType's "missing glyph", is remembered too, so an absent character is looked up
    // only once per face.
    face.indices.emplace(codepoint, index);
    return index;
}

// The cache is keyed by codepoint alone, so the index passed must be the one this face gives for
// it. A glyph that fails to load is remembered with advance 0.
float AdvanceOf(Face& face, char32_t codepoint, FT_UInt index) {
    auto found = face.advances.find(codepoint);
    if (found != face.advances.end()) return found->second;
    float advance = 0;
    if (face.color) {
        FT_Select_Size(face.face, face.strike);
        if (FT_Load_Glyph(face.face, index, FT_LOAD_COLOR) == 0 && face.strikeHeight > 0) {
            // The advance is in 1/64 pixel: 8192 on a strike 128 high is 128 pixels, which makes 1
            // em.
            advance = static_cast<float>(face.face->glyph->advance.x) / 64.0f / face.strikeHeight * GlyphCache::kEmojiHeightEm;
        }
    } else {
        FT_Fixed units = 0;
        if (FT_Get_Advance(face.face, index, FT_LOAD_NO_SCALE, &units) == 0 && face.face->units_per_EM > 0) {
            advance = static_cast<float>(units) / static_cast<float>(face.face->units_per_EM);
        }
    }
    face.advances.emplace(codepoint, advance);
    return advance;
}

// Colour bitmap (premultiplied BGRA) scaled to `height` rows, returned as straight RGBA.
Bitmap ScaleColorBitmap(const FT_Bitmap& source, int height) {
    Bitmap out;
    const int sw = static_cast<int>(source.width);
    const int sh = static_cast<int>(source.rows);
    if (sw <= 0 || sh <= 0 || height <= 0) return out;
    out.height = height;
    // Keeps the aspect ratio: a 136 × 128 source at 32 rows becomes 34 wide. The minimum of 1
    // stops a very narrow glyph from vanishing.
    out.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(sw) * height / sh)));
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    const double sx = static_cast<double>(sw) / out.width;
    const double sy = static_cast<double>(sh) / out.height;
    for (int y = 0; y < out.height; ++y) {
        const int y0 = static_cast<int>(std::floor(y * sy));
        // Each output pixel averages the whole source pixels it touches, so edge rows can count
        // twice: 5 rows scaled to 2 use rows 0-2 and 2-4. The lower bound y0 + 1 guarantees a
        // sample when enlarging, so n is never zero.
        const int y1 = std::clamp(static_cast<int>(std::ceil((y + 1) * sy)), y0 + 1, sh);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(std::floor(x * sx));
            const int x1 = std::clamp(static_cast<int>(std::ceil((x + 1) * sx)), x0 + 1, sw);
            double b = 0, g = 0, r = 0, a = 0;
            for (int yy = y0; yy < y1; ++yy) {
                const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(yy) * source.pitch;
                for (int xx = x0; xx < x1; ++xx) {
                    b += row[xx * 4 + 0];
                    g += row[xx * 4 + 1];
                    r += row[xx * 4 + 2];
                    a += row[xx * 4 + 3];
                }
            }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            std::uint8_t* px = out.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4;
            const double alpha = a / n;
            // Averaged in premultiplied form, stored straight.
            const double unpremultiply = alpha > 0 ? 255.0 / alpha : 0;
            px[0] = static_cast<std::uint8_t>(std::clamp(r / n * unpremultiply, 0.0, 255.0));
            px[1] = static_cast<std::uint8_t>(std::clamp(g / n * unpremultiply, 0.0, 255.0));
            px[2] = static_cast<std::uint8_t>(std::clamp(b / n * unpremultiply, 0.0, 255.0));
            px[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 255.0));
        }
    }
    return out;
}

bool RenderGlyph(const GlyphKey& key, Bitmap& out) {
    Face* face = Fonts().Get(key.face);
    if (!face) return false;
    const FT_UInt index = IndexOf(*face, key.codepoint);
    // Keeps zero and negative sizes away from FreeType and bounds the bitmap's size.
    const int pixelSize = std::clamp(key.pixelSize, 1, kMaxPixelSize);
    if (face->color) {
        FT_Select_Size(face->face, face->strike);
        if (FT_Load_Glyph(face->face, index, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return false;
        const FT_Bitmap& bitmap = face->face->glyph->bitmap;
        // ScaleColorBitmap reads four bytes per pixel, so any other pixel mode has to be refused
        // here.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return false;
        out = ScaleColorBitmap(bitmap, pixelSize);
        out.left = 0;
        // At 100 pixels the top is 88, leaving 12 below the baseline; the strike's own offsets are
        // not used.
        out.top = static_cast<float>(pixelSize) * (GlyphCache::kEmojiHeightEm - GlyphCache::kEmojiDescentEm) / GlyphCache::kEmojiHeightEm;
        return true;
    }
    // The face keeps the size of its last use, so it is set again before each load.
    if (FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    if (FT_Load_Glyph(face->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    const FT_GlyphSlot slot = face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = static_cast<float>(slot->bitmap_left);
    out.top = static_cast<float>(slot->bitmap_top);
    // Starts as opaque white; the loop then replaces only the alpha byte with the coverage.
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 255);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t coverage = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                coverage = row[x];
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One bit per pixel, highest bit first: x = 10 reads byte 1 with mask 0x20. Modes
                // other than gray and mono leave the coverage at 0.
                coverage = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            }
            out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4 + 3] = coverage;
        }
    }
    return true;
}

Page& NewPage() {
    // Growing the vector can move the pages, so Page pointers and references taken earlier must
    // not be used after this call.
    Page& page = Fonts().pages.emplace_back();
    page.texture = Texture::Create(kPage, kPage);
    page.texture->SetName("GlyphPage " + std::to_string(Fonts().pages.size()));
    return page;
}

// Packs `bitmap` into `page` (shelf by shelf); false when it is full.
bool Pack(Page& page, const Bitmap& bitmap, PlacedGlyph& placed) {
    const int w = bitmap.width + 2 * kPadding;
    const int h = bitmap.height + 2 * kPadding;
    if (w > kPage || h > kPage) return false;
    // Only the last shelf is open, so it can still grow taller. A 20 × 30 glyph on a new page
    // takes 22 × 32 with its padding and lands at (5, 1); the shelf then continues at x = 26 and
    // the next one starts at y = 32.
    if (page.shelfX + w > kPage) {
        page.shelfY += page.shelfHeight;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfY + h > kPage) return false;
    const int x = page.shelfX + kPadding;
    const int y = page.shelfY + kPadding;
    page.texture->WriteBlock(x, y, bitmap.width, bitmap.height, bitmap.rgba.data(), Texture::RowStride(bitmap.width));
    page.shelfX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    placed.empty = false;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    placed.width = static_cast<float>(bitmap.width);
    placed.height = static_cast<float>(bitmap.height);
    placed.uvTopLeft = {static_cast<float>(x) / kPage, static_cast<float>(y) / kPage};
    placed.uvBottomRight = {static_cast<float>(x + bitmap.width) / kPage, static_cast<float>(y + bitmap.height) / kPage};
    return true;
}

// Places `key` in `page`; false when the page has no room for it.
bool Place(Page& page, const GlyphKey& key, PlacedGlyph& placed) {
    if (auto found = page.glyphs.find(key); found != page.glyphs.end()) {
        placed = found->second;
        return true;
    }
    Bitmap bitmap;
    placed = PlacedGlyph{};
    // A glyph that cannot be rendered or has no pixels is stored as empty, so it is not rendered
    // again for this page. Only a lack of room returns false, and then nothing is stored.
    if (RenderGlyph(key, bitmap) && bitmap.width > 0 && bitmap.height > 0) {
        if (!Pack(page, bitmap, placed)) return false;
    }
    page.glyphs.emplace(key, placed);
    return true;
}

}  // namespace

FontLineMetrics GlyphCache::LineMetrics(FontKind face) {
    if (face == FontKind::Emoji) face = FontKind::Regular;
    if (Face* f = Fonts().Get(face)) return f->metrics;
    // A missing face borrows the other text face's metrics; with neither loaded, the struct's
    // defaults keep the layout usable.
    if (Face* other = Fonts().Get(face == FontKind::Bold ? FontKind::Regular : FontKind::Bold)) return other->metrics;
    return {};
}

GlyphChoice GlyphCache::Choose(FontKind preferred, char32_t codepoint) {
    const FontKind other = preferred == FontKind::Bold ? FontKind::Regular : FontKind::Bold;
    for (FontKind kind : {preferred, FontKind::Emoji, other}) {
        Face* face = Fonts().Get(kind);
        if (!face) continue;
        const FT_UInt index = IndexOf(*face, codepoint);
        if (index == 0) continue;
        // The em advance comes from the face that really draws the character, not from the
        // preferred one.
        return {kind, AdvanceOf(*face, codepoint, index), face->color};
    }
    // Nobody has it: the missing-glyph box of the first text face there is.
    for (FontKind kind : {preferred, other}) {
        if (Face* face = Fonts().Get(kind)) return {kind, AdvanceOf(*face, codepoint, 0), false};
    }
    // With no usable face the character takes no width.
    return {preferred, 0, false};
}

TexturePtr GlyphCache::Rasterize(std::span<const GlyphKey> keys, std::vector<PlacedGlyph>& placed) {
    placed.assign(keys.size(), PlacedGlyph{});
    auto& pages = Fonts().pages;
    // A page that already holds every glyph, newest first.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        // With no keys this holds for any page, so the newest one is returned.
        const bool all = std::all_of(keys.begin(), keys.end(), [&page](const GlyphKey& key) { return page->glyphs.contains(key); });
        if (!all) continue;
        for (std::size_t i = 0; i < keys.size(); ++i) placed[i] = page->glyphs.at(keys[i]);
        return page->texture;
    }
    Page* target = pages.empty() ? &NewPage() : &pages.back();
    bool fitted = true;
    // Stops at the first glyph without room. Those placed before it stay cached in that page for
    // later texts.
    for (std::size_t i = 0; i < keys.size() && fitted; ++i) fitted = Place(*target, keys[i], placed[i]);
    if (fitted) return target->texture;
    // The newest page is full: this text's glyphs all go to a fresh one.
    target = &NewPage();
    // All keys are placed again, including those that fitted before, since one returned texture
    // must hold them all. The loop goes on after a failure, so smaller glyphs can still get in;
    // those that fail stay empty.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!Place(*target, keys[i], placed[i]) && !Fonts().warnedFull) {
            Fonts().warnedFull = true;
            Log::Write(LogLevel::Error, "文字太多: the glyphs of one text do not fit a glyph page; some are not drawn");
        }
    }
    return target->texture;
}

// The middle of the 4-pixel block: 2 / 1024 on both axes, far enough from its edges that filtering
// stays inside it.
Vector2 GlyphCache::TransparentUv() { return {kReserved / 2.0f / kPage, kReserved / 2.0f / kPage}; }

bool GlyphCache::FaceAvailable(FontKind face) { return Fonts().Get(face) != nullptr; }

std::vector<TexturePtr> GlyphCache::Pages() {
    std::vector<TexturePtr> pages;
    for (const Page& page : Fonts().pages) pages.push_back(page.texture);
    return pages;
}

// Cached indices and advances survive, as neither depends on the raster scale.
void GlyphCache::ClearPages() { Fonts().pages.clear(); }

void GlyphCache::Reset() { Fonts().Reset(); }

}  // namespace engine
