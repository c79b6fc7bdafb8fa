#include "tools/assetgen/AudioLevels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace assetgen {
namespace {

// A quiet tone with rare loud clicks: peak-normalising it would leave it far too quiet.
std::vector<float> ToneWithClicks() {
    std::vector<float> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.05f * std::sin(0.05f * static_cast<float>(i));
    for (size_t i = 1000; i < samples.size(); i += 5000) samples[i] = 0.9f;
    return samples;
}

float Db(float gain) {
    return 20.0f * std::log10(gain);
}

TEST(AudioLevels, MasterReachesTheLoudnessWithoutPassingTheCeiling) {
    std::vector<float> samples = ToneWithClicks();
    AudioLevels::Master(samples, -1.0f, -20.0f);
    EXPECT_LE(AudioLevels::Peak(samples), AudioLevels::DbToGain(-1.0f));
    // The clicks cap the gain at 6 dB past the peak, so the loudness target is approached but
    // the tone itself is never bent.
    const float peakOnly = AudioLevels::DbToGain(-1.0f) / 0.9f;
    EXPECT_NEAR(samples[3], 2.0f * peakOnly * 0.05f * std::sin(0.15f), 1e-4f);
    EXPECT_GT(Db(AudioLevels::Rms(samples)), Db(0.05f / std::sqrt(2.0f) * peakOnly) + 5.9f);
}

TEST(AudioLevels, MasterLeavesQuietMaterialLinear) {
    std::vector<float> samples(1000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.1f * static_cast<float>(i));
    AudioLevels::Master(samples, -1.0f, -30.0f);
    // −30 dB RMS is far below the knee: a pure scaling.
    EXPECT_NEAR(Db(AudioLevels::Rms(samples)), -30.0f, 0.01f);
    EXPECT_NEAR(samples[10] / samples[20], std::sin(1.0f) / std::sin(2.0f), 1e-5f);
}

TEST(AudioLevels, NormaliseAndPcmConversion) {
    std::vector<float> samples{0.0f, 0.25f, -0.5f};
    AudioLevels::Normalise(samples, -6.0f);
    EXPECT_NEAR(AudioLevels::Peak(samples), AudioLevels::DbToGain(-6.0f), 1e-6f);
    const auto pcm = AudioLevels::ToPcm16({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f});
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

}  // namespace
}  // namespace assetgen
