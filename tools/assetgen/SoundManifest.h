#pragma once
// Reads assets/Audio/sounds.json (format in tools/README.md) into instruments and sound
// recipes, checking every field, note, chord and pattern so that a typo is a located error,
// never a silent or wrong sound.

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/assetgen/Result.h"
#include "tools/assetgen/SoundRecipe.h"

namespace assetgen {

class SoundManifest {
public:
    static Result<SoundManifestData> Parse(std::string_view text, const std::string& file);
    static Result<SoundManifestData> Load(const std::filesystem::path& path);
};

}  // namespace assetgen
