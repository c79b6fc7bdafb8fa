/*
 * Renders a small built-in manifest to audio and checks the result at three levels: the bytes of
 * the WAV container, the samples of a music loop and an effect, and the files a full run writes.
 * Further tests compare a manifest with content rows to see that missing sounds are named, and
 * feed broken entries to the parser to see that its messages point at the fault. The parsed
 * manifest is shared by the rendering tests and read-only, while tests that need files work in a
 * ScratchDir of their own.
 */
#include "tools/assetgen/SoundGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "ScratchDir.h"
#include "tools/assetgen/EffectRenderer.h"
#include "tools/assetgen/MusicRenderer.h"
#include "tools/assetgen/SoundManifest.h"

namespace assetgen {
namespace {

// A sine pad that holds its last chord right to the end of the loop, with a long release and a
// reverb: if the loop were not rendered as a circle, its start would begin from silence while its
// end is loud — an audible click at the seam.
constexpr const char* kManifest = R"({
  "instruments": {
    "pad": {"oscillators": [{"wave": "sine"}, {"wave": "sine", "octave": 1, "gain": 0.3}],
            "attack": 0.05, "decay": 0.1, "sustain": 0.9, "release": 0.6},
    "tick": {"drum": {"layers": [{"wave": "sine", "freq": 900, "duration": 0.03, "decay": 0.03, "release": 0.01}]}}
  },
  "sounds": [
    {"name": "click", "type": "SoundEffect", "effect": {"peak": -6, "layers": [
      {"wave": "square", "freq": 1200, "to": 600, "duration": 0.05, "attack": 0.002, "decay": 0.05, "release": 0.02}]}},
    {"name": "loop", "type": "BGM", "music": {
      "bpm": 132, "bars": 2, "chords": "C Am", "peak": -1, "rms": -30, "reverb": {"room": 0.7, "mix": 0.3},
      "echo": {"delay": 0.75, "feedback": 0.4, "mix": 0.4},
      "tracks": [
        {"instrument": "pad", "style": "pad", "octave": 3, "gate": 1.0, "reverb": 0.6, "echo": 0.5},
        {"instrument": "pad", "style": "melody", "step": 1, "pattern": "E5 - - G5 | A5 - - -", "gate": 1.0, "echo": 0.5},
        {"instrument": "pad", "style": "chord", "octave": 2, "step": 2, "pattern": "1 3"},
        {"instrument": "tick", "style": "drum", "step": 1, "pattern": "x o o o"}
      ]}}
  ]})";

// Parsed once, on first use, then shared. A parse failure is recorded with EXPECT because ASSERT
// returns without a value and so can't be used in a function that returns one; the caller then
// gets empty data.
const SoundManifestData& Data() {
    static const SoundManifestData data = [] {
        auto parsed = SoundManifest::Parse(kManifest, "sounds.json");
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        return parsed.ok() ? parsed.value() : SoundManifestData{};
    }();
    return data;
}

// The name must be one of the sounds in kManifest, as the search result is dereferenced directly.
const SoundEntry& Entry(const std::string& name) {
    return *std::find_if(Data().sounds.begin(), Data().sounds.end(),
                         [&](const SoundEntry& e) { return e.name == name; });
}

// Reads four bytes, lowest first. Each goes through unsigned char because plain char may be
// signed: 44100 is stored as 44 AC 00 00 in hex, and a signed AC would fill the upper bits with
// ones.
uint32_t Le32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}
uint16_t Le16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

TEST(WavFile, HeaderDescribesTheSamples) {
    const PcmAudio audio{44100, 1, {0, 1000, -1000, 32767, -32767}};
    const std::string bytes = WavFile::Encode(audio);
    // The header takes 44 bytes and five 16-bit samples take 10.
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field: 54 - 8 = 46.
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(bytes, 16), 16u);
    EXPECT_EQ(Le16(bytes, 20), 1);       // PCM
    EXPECT_EQ(Le16(bytes, 22), 1);       // mono
    EXPECT_EQ(Le32(bytes, 24), 44100u);  // sample rate
    // 44100 samples a second, one channel, two bytes each.
    EXPECT_EQ(Le32(bytes, 28), 88200u);  // byte rate
    EXPECT_EQ(Le16(bytes, 32), 2);       // block align
    EXPECT_EQ(Le16(bytes, 34), 16);      // bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Le32(bytes, 40), 10u);
    const auto decoded = WavFile::Decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value().samples, audio.samples);
    // Cut to 50 bytes, the file holds 6 bytes of samples while its header still promises 10, so
    // decoding must fail.
    EXPECT_FALSE(WavFile::Decode(bytes.substr(0, 50)).ok());
}

TEST(SoundGenerator, MusicIsAWholeNumberOfBarsAndLoopsWithoutAClick) {
    const SoundEntry& entry = Entry("loop");
    const auto& music = std::get<MusicRecipe>(entry.recipe);
    const PcmAudio audio = SoundGenerator::Render(entry, Data());
    // 132 bpm is not a whole number of samples per beat: the beat is rounded, the loop is exact.
    const int beat = MusicRenderer::SamplesPerBeat(music, 44100);
    // 60 * 44100 / 132 is 20045.45, rounded to 20045.
    EXPECT_EQ(beat, 20045);
    // Two bars of four beats make 160360 samples. The release, echo and reverb must not lengthen
    // this, or the loop would drift out of time.
    ASSERT_EQ(audio.samples.size(), static_cast<size_t>(2 * 4 * beat));
    EXPECT_EQ(audio.samples.size() % static_cast<size_t>(4 * beat), 0u);

    const auto& s = audio.samples;
    int largestStep = 0;
    // The largest jump between neighbouring samples serves as the measure of an ordinary step. The
    // subtraction is done in int, so two far-apart 16-bit values don't overflow.
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    const int seam = std::abs(s.front() - s.back());
    // When the loop repeats, the last sample is followed by the first, so that jump must be no
    // larger than the ones inside.
    EXPECT_LE(seam, largestStep);
    // The loop is loud at its end, so a small seam really means continuity.
    EXPECT_GT(std::abs(s.back()), 1000);
}

TEST(SoundGenerator, LevelsAreNormalisedWithoutClipping) {
    const PcmAudio music = SoundGenerator::Render(Entry("loop"), Data());
    const PcmAudio click = SoundGenerator::Render(Entry("click"), Data());
    // Peak level relative to full scale, where 32767 is 0 dB; -6 dB is a peak of about 16422.
    // Silence would give minus infinity.
    auto peakDb = [](const PcmAudio& a) {
        int peak = 0;
        for (int16_t v : a.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return 20.0 * std::log10(peak / 32767.0);
    };
    // The loudness target (−30 dB RMS) is below the peak limit, so the music sits under −1 dBFS.
    EXPECT_LT(peakDb(music), -1.0);
    // A peak is never below the RMS of the same signal, so a loop brought to -30 dB RMS must peak
    // above that.
    EXPECT_GT(peakDb(music), -30.0);
    EXPECT_NEAR(peakDb(click), -6.0, 0.05);
    // An effect starts and ends in silence.
    EXPECT_EQ(click.samples.front(), 0);
    EXPECT_EQ(click.samples.back(), 0);
    const auto& recipe = std::get<EffectRecipe>(Entry("click").recipe);
    // Two samples of slack cover the rounding of seconds to whole samples.
    EXPECT_NEAR(static_cast<double>(click.samples.size()), EffectRenderer::Length(recipe) * 44100.0, 2.0);
}

TEST(SoundGenerator, SameManifestGivesIdenticalFiles) {
    ScratchDir dir;
    const auto manifest = dir.Write("sounds.json", kManifest);
    // The same manifest is rendered into two folders, so that the outputs can be compared byte by
    // byte.
    ASSERT_TRUE(SoundGenerator::Run({manifest, "", dir.Path() / "a"}).ok());
    ASSERT_TRUE(SoundGenerator::Run({manifest, "", dir.Path() / "b"}).ok());
    for (const char* file : {"BGM/loop.wav", "SoundEffect/click.wav"}) {
        const std::string first = ScratchDir::Read(dir.Path() / "a" / file);
        // ScratchDir::Read gives an empty string for a file it can't open, so two missing files
        // would compare equal; requiring more than a bare header rules that out.
        ASSERT_GT(first.size(), 44u) << file;
        EXPECT_EQ(first, ScratchDir::Read(dir.Path() / "b" / file)) << file;
        const auto read = WavFile::Read(dir.Path() / "a" / file);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value().sampleRate, 44100);
        // Two bytes for a sample plus the 44-byte header account for the whole file.
        EXPECT_EQ(read.value().samples.size() * 2 + 44, first.size());
    }
}

// Content rows for every sound id the game plays, each named "s<id>".
nlohmann::json AllRows() {
    nlohmann::json rows = nlohmann::json::array();
    for (int id : {1001, 1011, 1021, 1022, 1023, 1031, 1032, 1033, 1041, 1042, 1043,
                   1050, 2001, 2002, 2003, 3001, 3002, 4001, 4002, 4003, 4004, 4005}) {
        // Ids below 2000 get music type 1, the others type 2, which the coverage messages show as
        // SoundEffect.
        rows.push_back({{"m_id", id}, {"m_musicType", id < 2000 ? 1 : 2}, {"m_sourceName", "s" + std::to_string(id)}});
    }
    return rows;
}

// A manifest making a tiny effect for each row.
SoundManifestData ManifestFor(const nlohmann::json& rows) {
    nlohmann::json sounds = nlohmann::json::array();
    for (const auto& row : rows) {
        // In nlohmann's brace lists, a list of pairs that start with a string becomes an object
        // and other lists become arrays. The nesting here therefore gives "effect": {"layers":
        // [{"duration": 0.01}]}.
        sounds.push_back({{"name", row["m_sourceName"]},
                          {"type", SoundGenerator::MusicTypeName(row["m_musicType"].get<int>())},
                          {"effect", {{"layers", {{{"duration", 0.01}}}}}}});
    }
    auto parsed = SoundManifest::Parse(nlohmann::json{{"sounds", sounds}}.dump(), "sounds.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.value();
}

TEST(SoundGenerator, CoverageNamesWhatTheContentNeeds) {
    ScratchDir dir;
    const nlohmann::json rows = AllRows();
    SoundManifestData data = ManifestFor(rows);
    // CheckCoverage looks for this file name in the folder it is given, so the later steps
    // overwrite the same file to change the content.
    dir.Write("Conf_MusicDetail.json", rows.dump());
    const Status covered = SoundGenerator::CheckCoverage(data, dir.Path());
    EXPECT_TRUE(covered.ok()) << covered.error();

    // The pistol's sound is made as music instead of an effect: a different file, so missing.
    auto pistol =
        std::find_if(data.sounds.begin(), data.sounds.end(), [](const SoundEntry& e) { return e.name == "s4002"; });
    // The type is part of the path that is looked up, so "SoundEffect/s4002" no longer exists
    // although the name is unchanged. Rows are counted from 1 in messages: 4002 stands at index
    // 18, hence row 19.
    pistol->type = "BGM";
    Status status = SoundGenerator::CheckCoverage(data, dir.Path());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(
                  "\"SoundEffect/s4002\" (needed by Conf_MusicDetail.json row 19 (id 4002) field m_sourceName)"),
              std::string::npos)
        << status.error();

    // A sound the game plays by id has no row.
    nlohmann::json fewer = rows;
    // Drops the last row, 4005. The manifest is then built from the shortened rows, so the two
    // agree with each other and what remains to complain about is the id the game itself needs.
    fewer.erase(fewer.end() - 1);
    dir.Write("Conf_MusicDetail.json", fewer.dump());
    status = SoundGenerator::CheckCoverage(ManifestFor(fewer), dir.Path());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("Bomb (4005)"), std::string::npos) << status.error();

    // A music type outside the enumeration.
    nlohmann::json odd = rows;
    odd[0]["m_musicType"] = 7;
    dir.Write("Conf_MusicDetail.json", odd.dump());
    status = SoundGenerator::CheckCoverage(data, dir.Path());
    ASSERT_FALSE(status.ok());
    // The pistol in this data is still typed as music, so failure alone would prove little; the
    // text shows that the bad type was noticed.
    EXPECT_NE(status.error().find("row 1 (id 1001) field m_musicType: 7"), std::string::npos) << status.error();
}

// One broken sound and a part of the message it must produce.
struct BadSound {
    const char* sound;  // one entry of "sounds"
    const char* expected;
};

class SoundManifestErrors : public ::testing::TestWithParam<BadSound> {};

// Wraps the entry in a manifest that is otherwise valid and defines a melodic instrument "lead"
// and a drum instrument "kick". The cases refer to these by name, so renaming them here would
// change which error comes up.
TEST_P(SoundManifestErrors, AreLocatedAndNamed) {
    const std::string text = std::string(R"({"instruments": {"lead": {"oscillators": [{"wave": "saw"}]},
                                                          "kick": {"drum": {"layers": [{"duration": 0.1}]}}},
                                          "sounds": [)") +
                             GetParam().sound + "]}";
    const auto parsed = SoundManifest::Parse(text, "sounds.json");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().find(GetParam().expected), std::string::npos) << parsed.error();
}

// The cases go from the entry's own fields to its tracks and lengths. "piano" matches neither
// instrument of the test body, "kick" is a drum given a note, and a release of 100 s takes the
// last effect far past its 10 s limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManifestErrors,
    ::testing::Values(
        BadSound{R"({"name": "a", "type": "Music", "effect": {"layers": [{}]}})",
                 "\"type\" must be BGM, SoundEffect or CV"},
        BadSound{R"({"name": "../a", "type": "BGM", "effect": {"layers": [{}]}})",
                 "\"name\" must be a plain file name"},
        BadSound{R"({"name": "a", "type": "BGM", "effect": {"layers": [{"wave": "sawtooth"}]}})", "\"wave\" must be"},
        BadSound{
            R"({"name": "a", "type": "BGM", "music": {"chords": "Am Hm", "tracks": [{"instrument": "lead", "style": "pad"}]}})",
            "unknown chord \"Hm\""},
        BadSound{R"({"name": "a", "type": "BGM", "music": {"tracks": [{"instrument": "lead", "pattern": "A4 Q4"}]}})",
                 "sounds[0] \"a\" music tracks[0]: pattern step \"Q4\" is not a note name"},
        BadSound{R"({"name": "a", "type": "BGM", "music": {"tracks": [{"instrument": "kick", "pattern": "A4"}]}})",
                 "drum tracks need a drum instrument"},
        BadSound{R"({"name": "a", "type": "BGM", "music": {"tracks": [{"instrument": "piano", "pattern": "A4"}]}})",
                 "unknown instrument \"piano\""},
        BadSound{
            R"({"name": "a", "type": "BGM", "music": {"tracks": [{"instrument": "lead", "style": "chord", "pattern": "1 2"}]}})",
            "chord and pad tracks need \"chords\""},
        BadSound{R"({"name": "a", "type": "SoundEffect", "effect": {"layers": [{"duraton": 1}]}})",
                 "unknown field \"duraton\""},
        BadSound{R"({"name": "a", "type": "SoundEffect", "effect": {"layers": [{"duration": 2, "release": 100}]}})",
                 "an effect may last at most 10 s"}));

}  // namespace
}  // namespace assetgen
