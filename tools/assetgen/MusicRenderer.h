#pragma once
// Renders a music recipe to one seamless mono loop. The loop is exactly `bars` whole bars long
// (a whole number of samples per beat), and it is rendered as a circle: notes and echoes that
// ring past the end continue at the start, and the echo and reverb run twice around the loop so
// their state at the seam is the state they would have in endless playback. Played looped, the
// file has no seam to hear.

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/SoundRecipe.h"

namespace assetgen {

class MusicRenderer {
public:
    static int SamplesPerBeat(const MusicRecipe& recipe, int sampleRate);
    static size_t LoopSamples(const MusicRecipe& recipe, int sampleRate);

    // `instruments` must hold every instrument the tracks name (the manifest checks that).
    static std::vector<float> Render(const MusicRecipe& recipe, const std::map<std::string, Instrument>& instruments,
                                     int sampleRate);
};

}  // namespace assetgen
