/*
 * Chooses a font file either from an explicit override or from a list of install paths. The
 * candidate functions supply the lists, and Find takes the first entry that exists, so their order
 * is the order of preference. An override that fails is an error and does not fall back to the
 * list.
 */
#include "tools/assetgen/FontLocator.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace assetgen {

std::vector<FontFile> FontLocator::EmojiCandidates() {
    return {
        {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0},
        {"/usr/share/fonts/noto/NotoColorEmoji.ttf", 0},
        {"/usr/share/fonts/google-noto-emoji/NotoColorEmoji.ttf", 0},
        {"/usr/share/fonts/noto-emoji/NotoColorEmoji.ttf", 0},
        {"/usr/local/share/fonts/NotoColorEmoji.ttf", 0},
    };
}

std::vector<FontFile> FontLocator::TextCandidates() {
    return {
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
        {"/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc", 2},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", 2},
        {"/usr/local/share/fonts/NotoSansCJK-Regular.ttc", 2},
    };
}

Result<FontFile> FontLocator::Find(const std::string& override, const std::vector<FontFile>& candidates,
                                   const std::string& what) {
    std::error_code ec;
    if (!override.empty()) {
        FontFile file{override, 0};
        // The last '#' splits path and index, so "a#b.ttc#2" means face 2 of "a#b.ttc". A path
        // that contains '#' must therefore carry an index too.
        const size_t hash = override.rfind('#');
        if (hash != std::string::npos) {
            const std::string index = override.substr(hash + 1);
            int value = 0;
            const auto [end, err] = std::from_chars(index.data(), index.data() + index.size(), value);
            // from_chars stops at the first character that is not part of the number, so the end
            // check is what refuses "2x". An empty index, as in "a.ttc#", is reported through err.
            if (err != std::errc() || end != index.data() + index.size() || value < 0) {
                return Result<FontFile>::Fail(what + " font \"" + override + "\": face index is not a number");
            }
            file = {override.substr(0, hash), value};
        }
        // The error_code overload returns false instead of throwing, so a path that cannot be
        // examined is treated as not found.
        if (!std::filesystem::is_regular_file(file.path, ec)) {
            return Result<FontFile>::Fail(what + " font not found at \"" + file.path + "\"");
        }
        return Result<FontFile>::Ok(file);
    }
    std::string tried;
    for (const FontFile& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate.path, ec)) return Result<FontFile>::Ok(candidate);
        // Collects each rejected path so that the failure message shows everywhere that was
        // searched.
        tried += "\n  " + candidate.path;
    }
    return Result<FontFile>::Fail(what + " font not found; looked for:" + tried +
                                  "\n(install fonts-noto-color-emoji / fonts-noto-cjk or pass the path)");
}

}  // namespace assetgen
