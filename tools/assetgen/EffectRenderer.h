#pragma once
// Renders a sound effect recipe to mono samples: every layer (and each of its repeats) is an
// oscillator through its filter and envelope, mixed, then sent through the optional echo and
// reverb. The result is not normalised; AudioLevels does that.

#include <vector>

#include "tools/assetgen/SoundRecipe.h"

namespace assetgen {

class EffectRenderer {
public:
    static std::vector<float> Render(const EffectRecipe& recipe, int sampleRate);
    // Seconds the recipe lasts, tail included.
    static float Length(const EffectRecipe& recipe);
};

}  // namespace assetgen
