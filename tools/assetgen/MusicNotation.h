#pragma once
// The note and chord spelling of music recipes: note names ("A4", "C#5", "Bb3"; middle C is
// C4 = MIDI 60), chord symbols ("Am", "F", "G7", "Bdim", "Esus4", "Cmaj7", "D5"), and the step
// tokens of a track's pattern. Shared by the manifest check and the renderer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class MusicNotation {
public:
    struct Chord {
        int rootPitchClass = 0;      // 0 = C … 11 = B
        std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
    };

    static std::optional<int> NoteToMidi(std::string_view name);
    static std::optional<Chord> ParseChord(std::string_view symbol);
    static float MidiToHz(float midi);

    // A pattern's steps: melody patterns are whitespace-separated words, the others one
    // character per step; '|' marks bars for the reader and is skipped in both.
    static std::vector<std::string> Tokens(std::string_view pattern, bool words);
};

}  // namespace assetgen
