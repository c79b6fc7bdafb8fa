#pragma once
// Brings rendered sounds to their shipping level and 16-bit form. Effects are scaled so their
// loudest sample sits at the recipe's peak. Music is brought to a common loudness, with a soft
// limiter taking at most 6 dB off drum transients that stand above the peak, so the themes sit
// evenly beside each other and nothing clips.

#include <cstdint>
#include <vector>

namespace assetgen {

class AudioLevels {
public:
    static float Peak(const std::vector<float>& samples);
    static float Rms(const std::vector<float>& samples);
    static float DbToGain(float db);

    // Scales to the peak target.
    static void Normalise(std::vector<float>& samples, float peakDb);
    // Scales to the loudness target (at most 6 dB past the peak target) and soft-limits what
    // stands above the peak target: the result never exceeds it.
    static void Master(std::vector<float>& samples, float peakDb, float rmsDb);

    // Rounds to 16 bits (clamped, so a stray sample can never wrap around).
    static std::vector<int16_t> ToPcm16(const std::vector<float>& samples);
};

}  // namespace assetgen
