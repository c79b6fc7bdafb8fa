#include "engine/render/SmoothNoise.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SmoothNoise::Gradient(std::int64_t i, std::uint32_t seed) {
    // A 64-bit mix of lattice index and seed (splitmix finaliser): well spread, cheap, portable.
    std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) << 32 | seed);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

float SmoothNoise::Value(float x, std::uint32_t seed) {
    const float cell = std::floor(x);
    const auto i = static_cast<std::int64_t>(cell);
    const float t = x - cell;
    const float g0 = Gradient(i, seed) * t;
    const float g1 = Gradient(i + 1, seed) * (t - 1.0f);
    const float blend = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    // The blended ramps peak at ±0.5; doubling brings the range to [-1, 1].
    return std::clamp(2.0f * (g0 + (g1 - g0) * blend), -1.0f, 1.0f);
}

}  // namespace engine
