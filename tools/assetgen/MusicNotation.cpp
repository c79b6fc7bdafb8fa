/*
 * Translates the text spelling of notes, chords and patterns into numbers and step tokens. Notes
 * and chord roots share one letter table, but a note keeps its octave while a chord root is
 * wrapped into a single octave. Spellings that cannot be read give an empty optional, and the
 * caller decides what to play instead.
 */
#include "tools/assetgen/MusicNotation.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace assetgen {

namespace {

// Semitones above C, indexed by letter - 'A'.
constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

// Strips the root from `text`, so the caller is left with the chord quality: "Bbm7" returns 10 and
// leaves "m7".
std::optional<int> PitchClass(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    const char letter = text[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int pc = kNatural[letter - 'A'];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Wraps both ways: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}

}  // namespace

std::optional<int> MusicNotation::NoteToMidi(std::string_view name) {
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    // Letter and accidental are counted separately, so Cb4 is B3 and B#3 is C4.
    int semitone = kNatural[name[0] - 'A'];
    std::string_view rest = name.substr(1);
    if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
        semitone += rest[0] == '#' ? 1 : -1;
        rest.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, err] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    // The octave must use up the remaining text, so "A4x" is refused. "A4" gives 12 * 5 + 9 = 69.
    if (rest.empty() || err != std::errc() || end != rest.data() + rest.size() || octave < 0 || octave > 8) {
        return std::nullopt;
    }
    return 12 * (octave + 1) + semitone;
}

std::optional<MusicNotation::Chord> MusicNotation::ParseChord(std::string_view symbol) {
    std::string_view rest = symbol;
    const auto pc = PitchClass(rest);
    if (!pc) return std::nullopt;
    struct Quality {
        std::string_view name;
        std::vector<int> intervals;
    };
    static const Quality kQualities[] = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},  {"dim7", {0, 3, 6, 9}}, {"aug", {0, 4, 8}},
        {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}}, {"5", {0, 7}},          {"m9", {0, 3, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},
    };
    for (const Quality& q : kQualities) {
        // The whole remainder must match, so the order of the table does not matter; an empty
        // remainder is a major triad.
        if (rest == q.name) return Chord{*pc, q.intervals};
    }
    return std::nullopt;
}

float MusicNotation::MidiToHz(float midi) {
    // Fractions are allowed for detuned pitches; 60 gives about 261.6 Hz.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

std::vector<std::string> MusicNotation::Tokens(std::string_view pattern, bool words) {
    std::vector<std::string> tokens;
    std::string word;
    for (char c : pattern) {
        // A bar sign also ends a word, so "C4|E4" is two steps.
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0 || c == '|';
        if (words) {
            if (space) {
                if (!word.empty()) tokens.push_back(word);
                word.clear();
            } else {
                word.push_back(c);
            }
        } else if (!space) {
            tokens.emplace_back(1, c);
        }
    }
    // Stores a last word that no space follows.
    if (!word.empty()) tokens.push_back(word);
    return tokens;
}

}  // namespace assetgen
