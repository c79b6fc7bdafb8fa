#pragma once
// The parsed form of assets/Audio/sounds.json: instruments, sound effect recipes (layers of
// oscillators with envelopes, sweeps and filters) and music recipes (tempo, chords and tracks of
// step patterns). Made by SoundManifest, rendered by EffectRenderer and MusicRenderer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct EnvelopeSpec {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;  // level held after the decay while the note is on
    float release = 0.05f;
};

// A state-variable filter on the layer; 0 turns a side off. "End" values sweep the cutoff
// exponentially over the layer (negative: no sweep).
struct FilterSpec {
    float lowpass = 0.0f;
    float lowpassEnd = -1.0f;
    float highpass = 0.0f;
    float highpassEnd = -1.0f;
    float resonance = 0.707f;  // Q
};

struct EchoSpec {
    float delay = 0.25f;  // seconds for effects, beats for music
    float feedback = 0.3f;
    float mix = 0.3f;
};

struct ReverbSpec {
    float room = 0.6f;  // 0…1: decay length
    float damp = 0.4f;  // 0…1: high-frequency loss per pass
    float mix = 0.2f;
};

// One voice of a sound effect.
struct ToneLayer {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    float freqEnd = -1.0f;  // sweep target; negative = no sweep
    bool exponentialSweep = true;
    float sweepTime = -1.0f;  // seconds; negative = the whole note
    float duty = 0.5f;        // square waves
    float noiseRate = 0.0f;   // noise: sample-and-hold rate in Hz; 0 = white noise
    uint32_t seed = 1;
    float start = 0.0f;
    float duration = 0.1f;  // note-on time; the release follows
    EnvelopeSpec envelope;
    float gain = 1.0f;
    FilterSpec filter;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    // Arpeggio inside the layer: semitone offsets applied one after another every `noteStep` s.
    std::vector<float> notes;
    float noteStep = 0.05f;
    // Repeats of the whole layer (bursts): count, spacing, gain and pitch factor per repeat.
    int repeat = 1;
    float repeatInterval = 0.1f;
    float repeatGain = 1.0f;
    float repeatPitch = 1.0f;
};

struct EffectRecipe {
    std::vector<ToneLayer> layers;
    std::optional<EchoSpec> echo;
    std::optional<ReverbSpec> reverb;
    float tail = 0.0f;     // seconds kept after the last layer ends (echo and reverb ring out)
    float peakDb = -1.0f;  // loudest sample after normalising, dBFS
};

struct Instrument {
    struct Oscillator {
        Wave wave = Wave::Saw;
        float detuneCents = 0.0f;
        int octave = 0;
        float gain = 1.0f;
        float duty = 0.5f;
    };
    std::vector<Oscillator> oscillators;
    EnvelopeSpec envelope;
    FilterSpec filter;
    float filterEnvOctaves = 0.0f;  // the low-pass opens this many octaves at the note start…
    float filterEnvDecay = 0.2f;    // …and closes with this time constant (s)
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    float gain = 1.0f;
    // Percussion: a rendered effect played at each hit instead of a pitched voice.
    std::optional<EffectRecipe> drum;
};

struct Track {
    enum class Style {
        Melody,  // note names per step: "A4 - . C5"
        Chord,   // chord-tone digits per step ("1" root, "2" next tone, …; "8" etc. climb octaves)
        Pad,     // each chord held for its whole length, voiced close
        Drum,    // hits per step: "x" normal, "X" accent, "o" soft
    };
    std::string instrument;
    Style style = Style::Melody;
    std::string pattern;  // repeats to fill the song; '-' holds the previous note, '.' rests
    float step = 0.25f;   // beats per step
    int octave = 4;
    float gain = 1.0f;
    float gate = 0.9f;    // part of its length a note is held before its release
    float reverb = 0.0f;  // sends
    float echo = 0.0f;
    int startBar = 0;  // bars of silence before the track comes in (arrangement)
};

struct MusicRecipe {
    float bpm = 120.0f;
    int beatsPerBar = 4;
    int bars = 8;
    std::vector<std::string> chords;  // one per `chordBeats`, repeating
    float chordBeats = 4.0f;
    std::vector<Track> tracks;
    std::optional<EchoSpec> echo;
    ReverbSpec reverb;
    float peakDb = -1.0f;  // ceiling, dBFS
    float rmsDb = -16.0f;  // target loudness, dBFS (see AudioLevels::Master)
};

struct SoundEntry {
    std::string name;
    std::string type;  // "BGM", "SoundEffect" or "CV": the output folder
    std::variant<EffectRecipe, MusicRecipe> recipe;
};

struct SoundManifestData {
    int sampleRate = 44100;
    std::map<std::string, Instrument> instruments;
    std::vector<SoundEntry> sounds;
};

}  // namespace assetgen
