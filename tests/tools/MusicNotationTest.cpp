/*
 * Checks the text side of music recipes: note names to MIDI numbers and frequencies, chord symbols
 * to a root and intervals, and pattern strings to tokens. Malformed names and chords must give an
 * empty optional, not a nearby guess.
 */
#include "tools/assetgen/MusicNotation.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

TEST(MusicNotation, NoteNamesGiveMidiNumbers) {
    // The number is 12 * (octave + 1) plus the pitch class, so G8 is 108 + 7 = 115. An accidental
    // may cross the octave: Cb4 is 60 - 1 = 59 and B#3 is 59 + 1 = 60.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60},  {"A4", 69},  {"A0", 21},  {"C#5", 73}, {"Db5", 73},
        {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60}, {"E#5", 77}, {"G8", 115},
    };
    for (const auto& [name, midi] : cases) {
        const auto parsed = MusicNotation::NoteToMidi(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(*parsed, midi) << name;
    }
    for (const char* bad : {"", "H4", "A", "A#", "a4", "A10", "A-1", "C4x", "##4"}) {
        EXPECT_FALSE(MusicNotation::NoteToMidi(bad).has_value()) << bad;
    }
    EXPECT_FLOAT_EQ(MusicNotation::MidiToHz(69), 440.0f);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(MusicNotation::MidiToHz(60), 261.626f, 0.01f);
}

TEST(MusicNotation, ChordSymbols) {
    const auto am = MusicNotation::ParseChord("Am");
    ASSERT_TRUE(am.has_value());
    EXPECT_EQ(am->rootPitchClass, 9);
    EXPECT_EQ(am->intervals, (std::vector<int>{0, 3, 7}));
    const auto fs7 = MusicNotation::ParseChord("F#7");
    ASSERT_TRUE(fs7.has_value());
    EXPECT_EQ(fs7->rootPitchClass, 6);
    EXPECT_EQ(fs7->intervals, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(MusicNotation::ParseChord("Bbmaj7")->intervals, (std::vector<int>{0, 4, 7, 11}));
    // C is 0, and one flat below it wraps round to 11.
    EXPECT_EQ(MusicNotation::ParseChord("Cb")->rootPitchClass, 11);
    for (const char* bad : {"", "Amin", "X", "C13", "m"})
        EXPECT_FALSE(MusicNotation::ParseChord(bad).has_value()) << bad;
}

TEST(MusicNotation, PatternTokens) {
    // Bar lines vanish in both modes; true splits at spaces, false gives one token per character.
    EXPECT_EQ(MusicNotation::Tokens("A4 - C5 | . E5", true), (std::vector<std::string>{"A4", "-", "C5", ".", "E5"}));
    EXPECT_EQ(MusicNotation::Tokens("x.o| X -", false), (std::vector<std::string>{"x", ".", "o", "X", "-"}));
}

}  // namespace
}  // namespace assetgen
