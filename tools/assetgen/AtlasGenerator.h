#pragma once
// Builds one sprite atlas from its manifest: checks that the content is covered, renders every
// sprite, packs them and writes <out>/<Atlas>.png and <out>/<Atlas>.json. Run by the build
// through the rr_atlasgen tool; tests call it directly.

#include <filesystem>
#include <string>

#include "tools/assetgen/Result.h"

namespace assetgen {

struct AtlasOptions {
    std::filesystem::path manifest;
    // The content tables to check coverage against; empty skips the check.
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
    // Font overrides ("path" or "path#face"); empty searches the usual install paths.
    std::string emojiFont;
    std::string textFont;
};

class AtlasGenerator {
public:
    static Status Run(const AtlasOptions& options);
};

}  // namespace assetgen
