/*
 * Decides which file each font kind uses and keeps the overrides, the raster scale and the
 * generation counter in one static state. The glyph cache calls Locate when it first loads a face
 * and keeps that face, so a later override changes nothing until ResetState. A scale change and a
 * reset both drop the pages and raise the generation before texts are told to rebuild.
 */
#include "engine/ui/FontLibrary.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/ui/GlyphCache.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Slot indexes overrides by the enumerator's value, so the array's length has to match FontKind.
struct LibraryState {
    std::array<std::optional<FontFileRef>, 3> overrides;
    float rasterScale = 1;
    std::uint64_t generation = 1;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

std::size_t Slot(FontKind kind) { return static_cast<std::size_t>(kind); }

// "path" or "path#face".
FontFileRef ParseFileRef(std::string_view text) {
    FontFileRef ref;
    const auto hash = text.rfind('#');
    // Only digits after the last '#' count as a face: "a.ttc#2" gives a.ttc and face 2, while
    // "a#b.ttf" and "a.ttc#" stay whole as paths.
    if (hash != std::string_view::npos && hash + 1 < text.size()) {
        const std::string_view index = text.substr(hash + 1);
        if (index.find_first_not_of("0123456789") == std::string_view::npos) {
            ref.path = std::string(text.substr(0, hash));
            ref.faceIndex = std::atoi(std::string(index).c_str());
            return ref;
        }
    }
    ref.path = std::string(text);
    return ref;
}

const char* EnvironmentName(FontKind kind) {
    switch (kind) {
        case FontKind::Regular: return "RUNEREEL_FONT_REGULAR";
        case FontKind::Bold: return "RUNEREEL_FONT_BOLD";
        case FontKind::Emoji: return "RUNEREEL_FONT_EMOJI";
    }
    return "";
}

}  // namespace

void FontLibrary::SetOverride(FontKind kind, FontFileRef file) {
    if (file.path.empty()) {
        State().overrides[Slot(kind)].reset();
    } else {
        State().overrides[Slot(kind)] = std::move(file);
    }
}

std::vector<FontFileRef> FontLibrary::Candidates(FontKind kind) {
    // Debian first, then other desktop layouts and Android's system fonts.
    switch (kind) {
        case FontKind::Regular:
            return {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
                    {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", 2},
                    {"/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc", 2},
                    {"/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc", 2},
                    {"/system/fonts/NotoSansCJK-Regular.ttc", 2}};
        case FontKind::Bold:
            return {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
                    {"/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc", 2},
                    {"/usr/share/fonts/google-noto-cjk/NotoSansCJK-Bold.ttc", 2},
                    {"/usr/share/fonts/truetype/noto/NotoSansCJK-Bold.ttc", 2}};
        case FontKind::Emoji:
            return {{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0},
                    {"/usr/share/fonts/noto/NotoColorEmoji.ttf", 0},
                    {"/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf", 0},
                    {"/system/fonts/NotoColorEmoji.ttf", 0}};
    }
    return {};
}

std::optional<FontFileRef> FontLibrary::Locate(FontKind kind) {
    // An override or environment path is returned without checking that it exists, so a wrong one
    // shows up as a load error instead of falling through to the list.
    if (const auto& chosen = State().overrides[Slot(kind)]) return chosen;
    if (const char* env = std::getenv(EnvironmentName(kind)); env && *env) return ParseFileRef(env);
    std::error_code error;
    for (FontFileRef& candidate : Candidates(kind)) {
        // The error_code overload reports a failed lookup as false instead of throwing, so the
        // search moves on to the next candidate.
        if (std::filesystem::is_regular_file(candidate.path, error)) return candidate;
    }
    return std::nullopt;
}

bool FontLibrary::IsAvailable(FontKind kind) { return GlyphCache::FaceAvailable(kind); }

float FontLibrary::RasterScale() { return State().rasterScale; }

void FontLibrary::SetRasterScale(float scale) {
    // Setting the same scale again returns early, which spares every text a rebuild.
    if (!std::isfinite(scale) || scale <= 0 || scale == State().rasterScale) return;
    State().rasterScale = scale;
    ++State().generation;
    // Pages go before the texts are told to rebuild; the other order could discard pages that had
    // just been refilled.
    GlyphCache::ClearPages();
    Text::RebuildAllTexts();
}

std::uint64_t FontLibrary::Generation() { return State().generation; }

std::vector<TexturePtr> FontLibrary::Pages() { return GlyphCache::Pages(); }

void FontLibrary::ResetState() {
    GlyphCache::Reset();
    State().overrides = {};
    State().rasterScale = 1;
    // The counter moves on instead of returning to 1, so a value remembered from before the reset
    // cannot match again.
    ++State().generation;
    Text::RebuildAllTexts();
}

}  // namespace engine
