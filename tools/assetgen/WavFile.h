#pragma once
// 16-bit PCM WAV files (RIFF, "fmt " + "data" chunks only, no metadata): written by the sound
// generator, read back by its tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/Result.h"

namespace assetgen {

struct PcmAudio {
    int sampleRate = 44100;
    int channels = 1;
    // Interleaved when channels > 1.
    std::vector<int16_t> samples;
};

class WavFile {
public:
    static std::string Encode(const PcmAudio& audio);
    static Status Write(const std::filesystem::path& path, const PcmAudio& audio);
    // Accepts exactly what Encode writes (and skips unknown chunks).
    static Result<PcmAudio> Decode(const std::string& bytes);
    static Result<PcmAudio> Read(const std::filesystem::path& path);
};

}  // namespace assetgen
