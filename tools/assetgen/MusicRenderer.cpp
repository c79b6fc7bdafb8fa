/*
 * Renders a music recipe into one channel of samples that loops without a seam. Render fixes the
 * loop length, lets RenderTrack write each track into its own buffer as notes or drum hits, and
 * adds that to the dry mix and to the echo and reverb sends. Whatever rings past the end is
 * wrapped to the start, and the effects also run around the loop. Echo must be done before reverb
 * because it feeds the reverb send. The recipe needs at least one chord, and tempo, chord length
 * and loop length must be above zero.
 */
#include "tools/assetgen/MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/AudioLevels.h"
#include "tools/assetgen/EffectRenderer.h"
#include "tools/assetgen/MusicNotation.h"
#include "tools/assetgen/SynthParts.h"

namespace assetgen {

namespace {

// Timing shared by the helpers. It refers to the recipe rather than copying it, so it must not
// outlive the Render call.
struct Song {
    const MusicRecipe& recipe;
    int sampleRate;
    int samplesPerBeat;
    size_t loop;

    // Positions are computed from the beat each time instead of being added up, so rounding errors
    // do not build up.
    size_t SampleAt(double beat) const { return static_cast<size_t>(std::llround(beat * samplesPerBeat)); }
    const std::string& ChordAt(double beat) const {
        // The small addition keeps a quotient just below a whole number from picking the previous
        // chord. The chord list repeats: with 3 chords of 4 beats, beat 18 has index 4 and gets
        // the second chord.
        const auto index = static_cast<size_t>(std::floor(beat / recipe.chordBeats + 1e-9));
        return recipe.chords[index % recipe.chords.size()];
    }
};

// Adds one pitched note of `instrument` into the circular `out`.
void RenderNote(const Instrument& instrument, float midi, size_t start, float seconds, float velocity, const Song& song,
                std::vector<float>& out) {
    const float rate = static_cast<float>(song.sampleRate);
    const Envelope envelope(instrument.envelope);
    // The envelope's end, not `seconds`, sets how many samples are written, so a note can sound
    // beyond its held time.
    const size_t count = static_cast<size_t>(std::ceil(envelope.End(seconds) * rate));
    std::vector<Oscillator> oscillators;
    std::vector<float> ratios;
    // Every note starts from the same seed, so renders are repeatable, while the oscillators
    // within one note get different seeds.
    uint32_t seed = 11;
    for (const Instrument::Oscillator& o : instrument.oscillators) {
        oscillators.emplace_back(o.wave, o.duty, seed++);
        ratios.push_back(std::pow(2.0f, static_cast<float>(o.octave) + o.detuneCents / 1200.0f));
    }
    const float base = MusicNotation::MidiToHz(midi);
    // Filters and oscillators are made afresh for each note, so overlapping notes do not disturb
    // each other's state.
    StateVariableFilter lowPass(StateVariableFilter::Output::LowPass, rate);
    StateVariableFilter highPass(StateVariableFilter::Output::HighPass, rate);
    if (instrument.filter.highpass > 0.0f) highPass.SetCutoff(instrument.filter.highpass, 0.707f);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        float frequency = base;
        if (instrument.vibratoDepth > 0.0f) {
            // Vibrato fades in, as a player's would.
            const float depth = instrument.vibratoDepth * std::min(1.0f, t / 0.25f);
            // Depth is in semitones: a depth of 1 swings the pitch up to one semitone either way.
            frequency *= std::pow(2.0f, depth / 12.0f * std::sin(2.0f * 3.14159265f * instrument.vibratoRate * t));
        }
        float v = 0.0f;
        for (size_t o = 0; o < oscillators.size(); ++o) {
            v += oscillators[o].Process(frequency * ratios[o], rate) * instrument.oscillators[o].gain;
        }
        if (instrument.filter.lowpass > 0.0f) {
            // The moving cutoff is refreshed every 16 samples to save the costly exp and pow.
            // Sample 0 is included, so the filter is set before its first use.
            if (i % 16 == 0) {
                // The cutoff starts filterEnvOctaves above its base and sinks back: 2 octaves over
                // 800 Hz start at 3200 Hz and reach about 1330 Hz after one decay time. The lower
                // limit prevents a division by zero.
                const float open =
                    instrument.filterEnvOctaves * std::exp(-t / std::max(instrument.filterEnvDecay, 1e-3f));
                lowPass.SetCutoff(instrument.filter.lowpass * std::pow(2.0f, open), instrument.filter.resonance);
            }
            v = lowPass.Process(v);
        }
        if (instrument.filter.highpass > 0.0f) v = highPass.Process(v);
        // The modulo carries a tail past the loop's end to its start, where it sounds on every
        // repeat.
        out[(start + i) % song.loop] += v * envelope.At(t, seconds) * velocity * instrument.gain;
    }
}

// Pitch of chord-tone digit `digit` (1 = root) in the track's octave; digits past the chord's
// tones climb by octaves.
float ChordTone(const MusicNotation::Chord& chord, int digit, int octave) {
    // Expects a digit of at least 1. On a C major triad in octave 4, digit 4 has index 3, which is
    // tone 0 plus one octave: 72.
    const int index = digit - 1;
    const int size = static_cast<int>(chord.intervals.size());
    return static_cast<float>(12 * (octave + 1) + chord.rootPitchClass + chord.intervals[index % size] +
                              12 * (index / size));
}

void RenderTrack(const Track& track, const Instrument& instrument, const std::vector<float>* drumHit, const Song& song,
                 std::vector<float>& out) {
    const double songBeats = static_cast<double>(song.recipe.bars) * song.recipe.beatsPerBar;
    const double firstBeat = static_cast<double>(track.startBar) * song.recipe.beatsPerBar;
    // Taken from the rounded beat rather than from the tempo, so note lengths agree with note
    // positions.
    const float secondsPerBeat = static_cast<float>(song.samplesPerBeat) / static_cast<float>(song.sampleRate);

    if (track.style == Track::Style::Pad) {
        const auto segments = static_cast<size_t>(std::llround(songBeats / song.recipe.chordBeats));
        for (size_t c = 0; c < segments; ++c) {
            const double beat = static_cast<double>(c) * song.recipe.chordBeats;
            // Earlier segments are skipped, not shifted, so a track that enters late still follows
            // the song's chords.
            if (beat < firstBeat) continue;
            const auto chord = MusicNotation::ParseChord(song.ChordAt(beat));
            if (!chord) continue;
            // Close voicing inside one octave above the track's C keeps chord changes smooth.
            const int low = 12 * (track.octave + 1) + 3;
            // Dividing by the square root keeps larger chords from sounding louder: each of four
            // notes gets half the gain.
            const float velocity = track.gain / std::sqrt(static_cast<float>(chord->intervals.size()));
            for (int interval : chord->intervals) {
                const int pc = (chord->rootPitchClass + interval) % 12;
                // Moves the tone to its only place within the 12 semitones from `low`. In octave 4
                // `low` is 63, so G lands on 67 and C on 72. The second modulo is needed because
                // C++ remainders of negative numbers are negative.
                const int midi = low + ((pc - low) % 12 + 12) % 12;
                RenderNote(instrument, static_cast<float>(midi), song.SampleAt(beat),
                           song.recipe.chordBeats * track.gate * secondsPerBeat, velocity, song, out);
            }
        }
        return;
    }

    const bool words = track.style == Track::Style::Melody;
    const std::vector<std::string> tokens = MusicNotation::Tokens(track.pattern, words);
    // An empty pattern is silent, and the modulo by its size below would otherwise divide by zero.
    if (tokens.empty()) return;
    const auto steps = static_cast<size_t>(std::floor(songBeats / track.step + 1e-6));
    for (size_t s = 0; s < steps; ++s) {
        const double beat = static_cast<double>(s) * track.step;
        if (beat < firstBeat) continue;
        // The pattern repeats and is counted from the song's start, even when the track enters at
        // a later bar.
        const std::string& token = tokens[s % tokens.size()];
        // A "-" starts nothing itself; for pitched tracks the note before it has already counted
        // it as held time.
        if (token == "." || token == "-") continue;
        const size_t start = song.SampleAt(beat);
        if (track.style == Track::Style::Drum) {
            // Accent, ghost and normal hit; any other character counts as a normal hit.
            const float velocity = token == "X" ? 1.0f : token == "o" ? 0.45f : 0.75f;
            // A drum track needs an instrument with a drum recipe, since Render passes a null hit
            // for others.
            for (size_t i = 0; i < drumHit->size(); ++i) {
                out[(start + i) % song.loop] += (*drumHit)[i] * velocity * track.gain;
            }
            continue;
        }
        size_t held = 1;
        while (s + held < steps && tokens[(s + held) % tokens.size()] == "-") ++held;
        // "1--" with step 0.5 and gate 0.8 holds for 3 * 0.5 * 0.8 = 1.2 beats. Holding stops at
        // the last step and does not run over the loop's seam.
        const float seconds = static_cast<float>(held) * track.step * track.gate * secondsPerBeat;
        float midi = 0.0f;
        if (track.style == Track::Style::Melody) {
            // A note name that cannot be read sounds as A4.
            midi = static_cast<float>(MusicNotation::NoteToMidi(token).value_or(69));
        } else {
            const auto chord = MusicNotation::ParseChord(song.ChordAt(beat));
            if (!chord) continue;
            // The pitch comes from the chord at the note's start and stays, even if the note is
            // held into the next chord.
            midi = ChordTone(*chord, token[0] - '0', track.octave);
        }
        RenderNote(instrument, midi, start, seconds, track.gain, song, out);
    }
}

// Runs `process` twice around the circular `input`, keeping the second lap.
template <class Processor>
std::vector<float> Circular(const std::vector<float>& input, Processor& process) {
    std::vector<float> out(input.size());
    // The first lap only fills the processor's memory, so the second begins with the tail of the
    // loop's end already ringing. `process` must be newly made, or older sound would leak in.
    for (int lap = 0; lap < 2; ++lap) {
        for (size_t i = 0; i < input.size(); ++i) out[i] = process.Process(input[i]);
    }
    return out;
}

}  // namespace

int MusicRenderer::SamplesPerBeat(const MusicRecipe& recipe, int sampleRate) {
    // A beat is a whole number of samples, so the tempo shifts very slightly: 130 bpm at 44100 Hz
    // is 20353.8, rounded to 20354.
    return static_cast<int>(std::lround(60.0 * sampleRate / recipe.bpm));
}

size_t MusicRenderer::LoopSamples(const MusicRecipe& recipe, int sampleRate) {
    // Built from the rounded beat, so the loop ends exactly on a beat: 8 bars of 4 beats make 32 *
    // 20354 = 651328 samples.
    return static_cast<size_t>(recipe.bars) * recipe.beatsPerBar * SamplesPerBeat(recipe, sampleRate);
}

std::vector<float> MusicRenderer::Render(const MusicRecipe& recipe,
                                         const std::map<std::string, Instrument>& instruments, int sampleRate) {
    const Song song{recipe, sampleRate, SamplesPerBeat(recipe, sampleRate), LoopSamples(recipe, sampleRate)};
    std::vector<float> dry(song.loop, 0.0f), reverbSend(song.loop, 0.0f), echoSend(song.loop, 0.0f);
    std::map<std::string, std::vector<float>> drumHits;
    for (const Track& track : recipe.tracks) {
        // Throws std::out_of_range if a track names an instrument that is not in the map.
        const Instrument& instrument = instruments.at(track.instrument);
        const std::vector<float>* hit = nullptr;
        if (instrument.drum) {
            // Each drum is rendered once per song and shared by the tracks that use it.
            auto [it, added] = drumHits.try_emplace(track.instrument);
            if (added) {
                // A hit sounds at its recipe's peak level, like a sound effect.
                it->second = EffectRenderer::Render(*instrument.drum, sampleRate);
                AudioLevels::Normalise(it->second, instrument.drum->peakDb);
            }
            hit = &it->second;
        }
        // A separate buffer per track lets its reverb and echo amounts scale only its own sound.
        std::vector<float> part(song.loop, 0.0f);
        RenderTrack(track, instrument, hit, song, part);
        for (size_t i = 0; i < song.loop; ++i) {
            dry[i] += part[i];
            reverbSend[i] += part[i] * track.reverb;
            echoSend[i] += part[i] * track.echo;
        }
    }
    std::vector<float> out = dry;
    if (recipe.echo) {
        // The delay is given in beats, so echoes stay in time at any tempo: 0.5 of a 20354-sample
        // beat is 10177 samples.
        Echo echo(static_cast<int>(std::lround(recipe.echo->delay * song.samplesPerBeat)), recipe.echo->feedback);
        const std::vector<float> wet = Circular(echoSend, echo);
        for (size_t i = 0; i < song.loop; ++i) {
            out[i] += wet[i] * recipe.echo->mix;
            // Half of the audible echo also goes to the reverb, so the repeats sit in the same
            // room as the notes.
            reverbSend[i] += wet[i] * recipe.echo->mix * 0.5f;
        }
    }
    Reverb reverb(recipe.reverb, static_cast<float>(sampleRate));
    const std::vector<float> wet = Circular(reverbSend, reverb);
    // The sum is not limited here, so peaks may exceed 1 and the level is left to the caller.
    for (size_t i = 0; i < song.loop; ++i) out[i] += wet[i] * recipe.reverb.mix;
    return out;
}

}  // namespace assetgen
