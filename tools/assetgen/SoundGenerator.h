#pragma once
// Builds every sound of the sound manifest: checks that the content's sound table
// (Conf_MusicDetail) names only sounds the manifest makes, renders effects and music loops,
// normalises them and writes <out>/<type>/<name>.wav (type = the member name of the music type:
// BGM, SoundEffect, CV). Run by the build through rr_soundgen; tests call it directly.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/Result.h"
#include "tools/assetgen/SoundRecipe.h"
#include "tools/assetgen/WavFile.h"

namespace assetgen {

struct SoundOptions {
    std::filesystem::path manifest;
    // The content tables to check against; empty skips the check.
    std::filesystem::path contentDir;
    std::filesystem::path outDir;
};

class SoundGenerator {
public:
    // The folder a music type value of Conf_MusicDetail goes to; empty for an unknown value.
    static std::string MusicTypeName(int musicType);

    // Fails naming every content sound (and every sound id the game plays) the manifest lacks.
    static Status CheckCoverage(const SoundManifestData& data, const std::filesystem::path& contentDir);

    // The finished 16-bit file of one sound.
    static PcmAudio Render(const SoundEntry& entry, const SoundManifestData& data);

    static Status Run(const SoundOptions& options);
};

}  // namespace assetgen
