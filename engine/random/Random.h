#pragma once
// The one global uniform random source of the game and the engine.
//
// A xoshiro256** generator, seeded through splitmix64. Its output for a given seed is fixed by
// this code alone (no standard-library distribution is involved), so a seeded run draws the same
// numbers on every standard library and every run. Until Seed or SeedFromOS is called the source
// is seeded from the OS on first use.
//
// Thread: main thread only. The state is unsynchronised; worker threads must not draw from it.
// Tests and the simulator call Seed to make a run reproducible (that also resets the state).

#include <cstdint>

namespace engine {

class Random {
public:
    // ---- Seeding ---------------------------------------------------------------------------
    // Restarts the sequence: the same seed gives the same draws afterwards.
    static void Seed(uint64_t seed);
    // Seeds from the OS entropy source (falls back to the clock if none is available).
    static void SeedFromOS();

    // ---- Draws -----------------------------------------------------------------------------
    // Uniform integer in [minInclusive, maxExclusive), without modulo bias; min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform real in [minInclusive, maxInclusive]; both ends can be drawn. Arguments given in
    // reverse order draw from the same interval; equal arguments return that value.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform real in [0, 1) with 53 random bits: `Value01() < p` is never true for p = 0 and
    // always true for p = 1.
    static double Value01();
};

}  // namespace engine
