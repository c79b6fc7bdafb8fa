#pragma once
// Finds the fonts the sprite generator draws with. Each font is looked for along a list of
// usual install paths (Debian first); a path given on the command line (or the CMake cache
// variables RR_EMOJI_FONT / RR_TEXT_FONT) replaces the list.

#include <string>
#include <vector>

#include "tools/assetgen/Result.h"

namespace assetgen {

struct FontFile {
    std::string path;
    // Face inside a collection (.ttc); 0 for plain font files.
    int faceIndex = 0;
};

class FontLocator {
public:
    // Noto Color Emoji: rune, item, monster and hero pictures.
    static std::vector<FontFile> EmojiCandidates();
    // Noto Sans CJK SC Bold (face 2 of the collection), then Regular: digits, labels, the logo.
    static std::vector<FontFile> TextCandidates();

    // The override when it is not empty (it must exist), else the first candidate that exists.
    // An override may name a face as "path#index".
    static Result<FontFile> Find(const std::string& override, const std::vector<FontFile>& candidates,
                                 const std::string& what);
};

}  // namespace assetgen
