#pragma once
// SmoothNoise: one-dimensional gradient noise — a value in [-1, 1] that changes smoothly and
// irregularly along x, the same for the same (x, seed) on every machine. Integer x are lattice
// points where the value is 0; a random slope is chosen at each, and a quintic blend joins them,
// so the curve and its first two derivatives are continuous. One unit of x is roughly one swing.
// Used by the camera shake; pure functions, no state.

#include <cstdint>

namespace engine {

class SmoothNoise {
public:
    // The noise at `x` for the sequence `seed`.
    static float Value(float x, std::uint32_t seed);

private:
    // The slope at lattice point `i`, in [-1, 1].
    static float Gradient(std::int64_t i, std::uint32_t seed);
};

}  // namespace engine
