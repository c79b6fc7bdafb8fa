/*
 * Measures float samples, scales them to decibel targets and converts them to 16-bit PCM.
 * Normalise and Master work in place, using levels measured before they change a sample, and leave
 * silent or empty input as it is. ToPcm16 returns a new buffer and belongs last.
 */
#include "tools/assetgen/AudioLevels.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

float AudioLevels::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioLevels::Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float AudioLevels::DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

void AudioLevels::Normalise(std::vector<float>& samples, float peakDb) {
    const float peak = Peak(samples);
    if (peak <= 0.0f) return;
    const float gain = DbToGain(peakDb) / peak;
    for (float& s : samples) s *= gain;
}

void AudioLevels::Master(std::vector<float>& samples, float peakDb, float rmsDb) {
    const float peak = Peak(samples), rms = Rms(samples);
    if (peak <= 0.0f || rms <= 0.0f) return;
    const float ceiling = DbToGain(peakDb);
    // The second term caps the gain so the loudest sample lands at no more than twice the ceiling.
    const float gain = std::min(DbToGain(rmsDb) / rms, 2.0f * ceiling / peak);
    // Below the knee samples pass unchanged; above it they bend smoothly (slope 1 at the knee)
    // towards the ceiling, which they never reach.
    const float knee = 0.5f * ceiling;
    for (float& s : samples) {
        const float v = s * gain;
        const float magnitude = std::fabs(v);
        if (magnitude <= knee) {
            s = v;
        } else {
            // With a ceiling of 0.8 and a knee of 0.4, a value of 1.6 gives 0.4 + 0.4 * tanh(3),
            // about 0.798; copysign restores the sign.
            s = std::copysign(knee + (ceiling - knee) * std::tanh((magnitude - knee) / (ceiling - knee)), v);
        }
    }
}

std::vector<int16_t> AudioLevels::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Scaling by 32767 keeps the range symmetric: -1.0 becomes -32767, and -32768 is never
        // produced.
        pcm[i] = static_cast<int16_t>(std::clamp(std::lround(samples[i] * 32767.0f), -32767L, 32767L));
    }
    return pcm;
}

}  // namespace assetgen
