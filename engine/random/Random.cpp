#include "engine/random/Random.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256**: 256 bits of state, never all zero (splitmix64 seeding guarantees that).
struct Generator {
    uint64_t s[4];

    void Seed(uint64_t seed) {
        for (uint64_t& word : s) word = SplitMix64(seed);
    }

    uint64_t Next() {
        const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = RotateLeft(s[3], 45);
        return result;
    }

    // Uniform in [0, span) for 1 <= span <= 2^32 - 1, by Lemire's multiply-and-reject: the
    // rejected low products are exactly the ones that would make some results more likely.
    uint32_t Below(uint32_t span) {
        uint64_t product = (Next() >> 32) * span;
        uint32_t low = static_cast<uint32_t>(product);
        if (low < span) {
            const uint32_t threshold = static_cast<uint32_t>(-span) % span;
            while (low < threshold) {
                product = (Next() >> 32) * span;
                low = static_cast<uint32_t>(product);
            }
        }
        return static_cast<uint32_t>(product >> 32);
    }
};

uint64_t OsEntropy() {
    uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        for (int i = 0; i < 2; ++i) seed = (seed << 32) ^ (seed >> 32) ^ device();
    } catch (const std::exception&) {
        // No entropy device on this system: the clock alone still varies between runs.
    }
    return seed;
}

Generator& Source() {
    static Generator generator = [] {
        Generator g{};
        g.Seed(OsEntropy());
        return g;
    }();
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Source().Seed(seed); }

void Random::SeedFromOS() { Source().Seed(OsEntropy()); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Source().Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 2^24 + 1 equally likely steps from 0 to 1 inclusive: a float's precision, both ends reachable.
    constexpr uint32_t steps = (1u << 24) + 1;
    const double t = static_cast<double>(Source().Below(steps)) / static_cast<double>(steps - 1);
    const double low = std::min(minInclusive, maxInclusive);
    const double high = std::max(minInclusive, maxInclusive);
    // In double so that wide ranges do not overflow; the clamp absorbs the final rounding.
    const float value = static_cast<float>(low + (high - low) * t);
    return std::clamp(value, static_cast<float>(low), static_cast<float>(high));
}

double Random::Value01() { return static_cast<double>(Source().Next() >> 11) * 0x1.0p-53; }

}  // namespace engine
