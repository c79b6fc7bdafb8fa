/*
 * Reads the JSON sound manifest into typed recipes, filling in defaults and rejecting values out
 * of range. The methods of Parser share one JsonReader, which holds the failure state: a method
 * that finds a bad value records it and still returns something, and the loops and Run test for
 * failure later. Instruments are read before sounds, because music tracks are checked against
 * them. The `where` text grows on the way down, so a message can name the exact place in the
 * document.
 */
#include "tools/assetgen/SoundManifest.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/assetgen/EffectRenderer.h"
#include "tools/assetgen/JsonReader.h"
#include "tools/assetgen/MusicNotation.h"

namespace assetgen {

namespace {

// Effects are short cues; anything longer is a typo (and a huge buffer).
constexpr float kMaxEffectSeconds = 10.0f;

// Parse makes a fresh one for each text, so a failure recorded in `_reader` cannot carry over into
// another manifest.
class Parser {
public:
    explicit Parser(const std::string& file) : _reader(file), _file(file) {}

    // Hands out the data only when no step has failed; until the last test it may hold half-read
    // entries, which are dropped with the failure.
    Result<SoundManifestData> Run(std::string_view text) {
        using R = Result<SoundManifestData>;
        const Json doc = _reader.Parse(text);
        if (_reader.Failed()) return R::Fail(_reader.Error());
        if (!doc.is_object()) return R::Fail(_file + ": the manifest must be an object");
        _reader.Allow(doc, {"sampleRate", "instruments", "sounds"}, "");
        SoundManifestData data;
        data.sampleRate = _reader.Int(doc, "sampleRate", 44100, "");
        // Recording the failure is enough here: the loops below stop on it and the end of Run
        // reports it.
        if (data.sampleRate < 8000 || data.sampleRate > 96000) _reader.Fail("", "\"sampleRate\" must be 8000…96000");
        if (const auto it = doc.find("instruments"); it != doc.end()) {
            if (!it->is_object()) _reader.Fail("", "\"instruments\" must be an object");
            for (const auto& [name, value] : it->items()) {
                // This also covers "instruments" that is not an object: the failure is already
                // recorded, so the loop stops before it reads a value.
                if (_reader.Failed()) break;
                data.instruments[name] = ReadInstrument(value, "instrument \"" + name + "\"");
            }
        }
        const auto sounds = doc.find("sounds");
        if (sounds == doc.end() || !sounds->is_array()) {
            _reader.Fail("", "\"sounds\" must be an array");
            // Returns at once, unlike the checks above, because the loop below would otherwise use
            // an end iterator or index something that is not an array.
            return R::Fail(_reader.Error());
        }
        std::set<std::string> names;
        for (size_t i = 0; i < sounds->size() && !_reader.Failed(); ++i) {
            SoundEntry entry = ReadSound((*sounds)[i], "sounds[" + std::to_string(i) + "]", data);
            // The key joins type and name, so BGM/Theme and CV/Theme may both exist, as they are
            // written to different folders. The failure test comes first, so a half-read entry is
            // not entered as a name or reported as a duplicate.
            if (!_reader.Failed() && !names.insert(entry.type + "/" + entry.name).second) {
                _reader.Fail("sounds[" + std::to_string(i) + "]", "duplicate sound " + entry.type + "/" + entry.name);
            }
            data.sounds.push_back(std::move(entry));
        }
        if (_reader.Failed()) return R::Fail(_reader.Error());
        return R::Ok(std::move(data));
    }

private:
    float F(const Json& o, std::string_view key, float fallback, const std::string& where) {
        return static_cast<float>(_reader.Number(o, key, fallback, where));
    }

    // `fallback` applies when "wave" is absent: layers pass sine, oscillators saw. The Sine
    // returned after a failure only gives the caller a value to go on with.
    Wave ReadWave(const Json& o, const std::string& where, const char* fallback) {
        const std::string wave = _reader.String(o, "wave", fallback, where);
        if (wave == "sine") return Wave::Sine;
        if (wave == "square") return Wave::Square;
        if (wave == "saw") return Wave::Saw;
        if (wave == "triangle") return Wave::Triangle;
        if (wave == "noise") return Wave::Noise;
        _reader.Fail(where, "\"wave\" must be sine, square, saw, triangle or noise");
        return Wave::Sine;
    }

    // Whatever `env` holds on entry serves as the default for absent keys, so the caller chooses
    // the defaults by filling it first. Layers keep those of EnvelopeSpec, while instruments set
    // their own.
    void ReadEnvelope(const Json& o, EnvelopeSpec& env, const std::string& where) {
        env.attack = F(o, "attack", env.attack, where);
        env.decay = F(o, "decay", env.decay, where);
        env.sustain = F(o, "sustain", env.sustain, where);
        env.release = F(o, "release", env.release, where);
        if (env.attack < 0 || env.decay < 0 || env.release < 0 || env.sustain < 0 || env.sustain > 1) {
            _reader.Fail(where, "envelope times must not be negative and \"sustain\" must be 0…1");
        }
    }

    // Shared by effect layers and instruments, so both take the same keys and defaults. The end
    // cutoffs are left out of the range check, as their own default of -1 would fail it.
    void ReadFilter(const Json& o, FilterSpec& filter, const std::string& where) {
        filter.lowpass = F(o, "lowpass", 0, where);
        filter.lowpassEnd = F(o, "lowpassTo", -1, where);
        filter.highpass = F(o, "highpass", 0, where);
        filter.highpassEnd = F(o, "highpassTo", -1, where);
        filter.resonance = F(o, "q", 0.707f, where);
        if (filter.lowpass < 0 || filter.highpass < 0 || filter.resonance <= 0) {
            _reader.Fail(where, "filter cutoffs must not be negative and \"q\" must be positive");
        }
    }

    // An absent "echo" gives nullopt, while an empty object gives an echo with the defaults of
    // EchoSpec. Effects and music share this method.
    std::optional<EchoSpec> ReadEcho(const Json& o, const std::string& where) {
        const auto it = o.find("echo");
        if (it == o.end()) return std::nullopt;
        _reader.Allow(*it, {"delay", "feedback", "mix"}, where + " echo");
        EchoSpec e;
        e.delay = F(*it, "delay", e.delay, where + " echo");
        e.feedback = F(*it, "feedback", e.feedback, where + " echo");
        e.mix = F(*it, "mix", e.mix, where + " echo");
        // Feedback has to stay below 1 for the repeats to die away: at 0.5 the third one is down
        // to an eighth, at 1 they would never fade. The negated form also rejects NaN, since every
        // ordered comparison with NaN is false.
        if (!(e.delay > 0 && e.delay <= 16) || !(e.feedback >= 0 && e.feedback < 1)) {
            _reader.Fail(where + " echo", "needs a delay of 0…16 (seconds or beats) and feedback 0…<1");
        }
        return e;
    }

    // Takes the reverb object itself, unlike ReadEcho, which looks its key up in the parent, so
    // the callers test for presence first.
    ReverbSpec ReadReverb(const Json& r, const std::string& where) {
        _reader.Allow(r, {"room", "damp", "mix"}, where);
        ReverbSpec settings;
        settings.room = F(r, "room", settings.room, where);
        settings.damp = F(r, "damp", settings.damp, where);
        settings.mix = F(r, "mix", settings.mix, where);
        return settings;
    }

    // Reads one layer of an effect. Drum instruments come through here too, because their body is
    // read as a whole effect. A key that is read below also has to be in the Allow list.
    ToneLayer ReadLayer(const Json& l, const std::string& where) {
        _reader.Allow(l, {"wave",  "freq",     "to",        "sweep",    "sweepTime",  "duty",       "noiseRate",
                          "seed",  "start",    "duration",  "attack",   "decay",      "sustain",    "release",
                          "gain",  "lowpass",  "lowpassTo", "highpass", "highpassTo", "q",          "vibrato",
                          "notes", "noteStep", "repeat",    "interval", "repeatGain", "repeatPitch"},
                      where);
        ToneLayer t;
        t.wave = ReadWave(l, where, "sine");
        t.freq = F(l, "freq", t.freq, where);
        t.freqEnd = F(l, "to", -1, where);
        const std::string sweep = _reader.String(l, "sweep", "exp", where);
        if (sweep != "exp" && sweep != "linear") _reader.Fail(where, "\"sweep\" must be exp or linear");
        // An unknown word ends up as linear here, which does no harm because the failure is
        // already recorded.
        t.exponentialSweep = sweep == "exp";
        t.sweepTime = F(l, "sweepTime", -1, where);
        t.duty = F(l, "duty", 0.5f, where);
        t.noiseRate = F(l, "noiseRate", 0, where);
        // A negative seed wraps around to a large one: -1 becomes 4294967295.
        t.seed = static_cast<uint32_t>(_reader.Int(l, "seed", 1, where));
        t.start = F(l, "start", 0, where);
        t.duration = F(l, "duration", t.duration, where);
        ReadEnvelope(l, t.envelope, where);
        t.gain = F(l, "gain", 1, where);
        ReadFilter(l, t.filter, where);
        // The indexing below relies on two values coming back, which is why the fallback has two
        // as well.
        const auto vibrato = _reader.Numbers(l, "vibrato", {0, 0}, 2, where);
        t.vibratoRate = static_cast<float>(vibrato[0]);
        t.vibratoDepth = static_cast<float>(vibrato[1]);
        if (const auto n = l.find("notes"); n != l.end()) {
            if (!n->is_array()) _reader.Fail(where, "\"notes\" must be an array of semitone offsets");
            for (const Json& v : *n) {
                if (!v.is_number()) {
                    _reader.Fail(where, "\"notes\" must be an array of semitone offsets");
                    // Stops before get<float>, which would throw on a string or an object.
                    break;
                }
                t.notes.push_back(v.get<float>());
            }
        }
        t.noteStep = F(l, "noteStep", t.noteStep, where);
        t.repeat = _reader.Int(l, "repeat", 1, where);
        t.repeatInterval = F(l, "interval", t.repeatInterval, where);
        t.repeatGain = F(l, "repeatGain", 1, where);
        t.repeatPitch = F(l, "repeatPitch", 1, where);
        // Noise is exempt, so a noise layer may give a frequency of 0.
        if (t.freq <= 0 && t.wave != Wave::Noise) _reader.Fail(where, "\"freq\" must be positive");
        if (t.duration <= 0 || t.start < 0 || t.repeat < 1 || t.repeat > 64) {
            _reader.Fail(where, "needs duration > 0, start ≥ 0 and repeat 1…64");
        }
        return t;
    }

    // Reads a complete effect, either for a sound entry or for the "drum" of an instrument, so the
    // length limit at the end holds for drums as well.
    EffectRecipe ReadEffect(const Json& e, const std::string& where) {
        _reader.Allow(e, {"layers", "echo", "reverb", "tail", "peak"}, where);
        EffectRecipe recipe;
        const auto layers = e.find("layers");
        if (layers == e.end() || !layers->is_array() || layers->empty()) {
            _reader.Fail(where, "\"layers\" must be a non-empty array");
            // The loop below needs an array to index, so there is nothing more to read.
            return recipe;
        }
        for (size_t i = 0; i < layers->size() && !_reader.Failed(); ++i) {
            recipe.layers.push_back(ReadLayer((*layers)[i], where + " layers[" + std::to_string(i) + "]"));
        }
        recipe.echo = ReadEcho(e, where);
        if (const auto r = e.find("reverb"); r != e.end()) recipe.reverb = ReadReverb(*r, where + " reverb");
        recipe.tail = F(e, "tail", 0, where);
        recipe.peakDb = F(e, "peak", -1, where);
        if (recipe.peakDb > 0) _reader.Fail(where, "\"peak\" is in dBFS and must not be above 0");
        // Comes after all the other fields because Length is given the whole recipe.
        const float length = EffectRenderer::Length(recipe);
        // The length is judged only if everything before it was accepted, as a half-read recipe
        // would give a misleading figure. Exactly 10 s passes and 10.5 s fails; a negative tail is
        // refused here too, and the negated form also catches a NaN length.
        if (!_reader.Failed() && !(length <= kMaxEffectSeconds && recipe.tail >= 0)) {
            _reader.Fail(where, "lasts " + std::to_string(length) + " s; an effect may last at most " +
                                    std::to_string(static_cast<int>(kMaxEffectSeconds)) + " s");
        }
        return recipe;
    }

    // An instrument comes in one of two forms: a drum, which is a whole effect, or a set of
    // oscillators with envelope and filter. ReadTrack later tells them apart by whether `drum` has
    // a value.
    Instrument ReadInstrument(const Json& o, const std::string& where) {
        Instrument inst;
        if (const auto d = o.find("drum"); d != o.end()) {
            // Only "drum" is allowed in this form, so oscillator or envelope keys next to it are
            // reported instead of being silently ignored.
            _reader.Allow(o, {"drum"}, where);
            inst.drum = ReadEffect(*d, where + " drum");
            return inst;
        }
        _reader.Allow(o,
                      {"oscillators", "attack", "decay", "sustain", "release", "lowpass", "lowpassTo", "highpass",
                       "highpassTo", "q", "filterEnv", "filterDecay", "vibrato", "gain"},
                      where);
        const auto oscs = o.find("oscillators");
        if (oscs == o.end() || !oscs->is_array() || oscs->empty()) {
            _reader.Fail(where, "\"oscillators\" must be a non-empty array (or give \"drum\")");
            return inst;
        }
        for (size_t i = 0; i < oscs->size(); ++i) {
            const Json& v = (*oscs)[i];
            const std::string w = where + " oscillators[" + std::to_string(i) + "]";
            _reader.Allow(v, {"wave", "detune", "octave", "gain", "duty"}, w);
            // The values are matched to the oscillator's fields by position, so their order here
            // has to follow the struct.
            inst.oscillators.push_back({ReadWave(v, w, "saw"), F(v, "detune", 0, w), _reader.Int(v, "octave", 0, w),
                                        F(v, "gain", 1, w), F(v, "duty", 0.5f, w)});
        }
        // Has to come before ReadEnvelope, which takes these as defaults: a manifest that gives
        // only "attack" keeps the other three values from here.
        inst.envelope = {0.01f, 0.2f, 0.7f, 0.2f};
        ReadEnvelope(o, inst.envelope, where);
        // Effects are capped by their total length, but an instrument has no such total, so each
        // of its times gets its own limit.
        if (!(inst.envelope.attack <= 10 && inst.envelope.decay <= 10 && inst.envelope.release <= 10)) {
            _reader.Fail(where, "envelope times must be at most 10 s");
        }
        ReadFilter(o, inst.filter, where);
        inst.filterEnvOctaves = F(o, "filterEnv", 0, where);
        inst.filterEnvDecay = F(o, "filterDecay", 0.2f, where);
        const auto vibrato = _reader.Numbers(o, "vibrato", {0, 0}, 2, where);
        inst.vibratoRate = static_cast<float>(vibrato[0]);
        inst.vibratoDepth = static_cast<float>(vibrato[1]);
        inst.gain = F(o, "gain", 1, where);
        return inst;
    }

    // Checks each step of a pattern against the track's style, so that a typing error is reported
    // with the place where it stands. It ends at the first bad step, which gives one message per
    // pattern.
    void CheckPattern(const Track& track, const std::string& where) {
        const bool words = track.style == Track::Style::Melody;
        // Melody patterns are split in word mode because a note name such as C#5 takes several
        // characters; the other styles use steps of one character.
        const auto tokens = MusicNotation::Tokens(track.pattern, words);
        if (tokens.empty()) {
            _reader.Fail(where, "\"pattern\" is empty");
            return;
        }
        for (const std::string& t : tokens) {
            // Rests and holds are valid in every style, so a pattern made only of them passes.
            if (t == "." || t == "-") continue;
            bool good = false;
            switch (track.style) {
                case Track::Style::Melody:
                    good = MusicNotation::NoteToMidi(t).has_value();
                    break;
                case Track::Style::Chord:
                    // Chord tones count from 1, so 0 is refused.
                    good = t.size() == 1 && t[0] >= '1' && t[0] <= '9';
                    break;
                case Track::Style::Drum:
                    good = t == "x" || t == "X" || t == "o";
                    break;
                case Track::Style::Pad:
                    // ReadTrack does not send pads here; the case keeps the switch complete.
                    good = true;
                    break;
            }
            if (!good) {
                _reader.Fail(where, "pattern step \"" + t + "\" is not a " +
                                        (track.style == Track::Style::Melody  ? "note name (A4, C#5, Bb3)"
                                         : track.style == Track::Style::Chord ? "chord-tone digit 1…9"
                                                                              : "hit (x, X, o)") +
                                        ", a hold '-' or a rest '.'");
                return;
            }
        }
    }

    // `music` is still being built when this runs: its bars are already set, which the startBar
    // check needs, but its track list is incomplete.
    Track ReadTrack(const Json& t, const std::map<std::string, Instrument>& instruments, const MusicRecipe& music,
                    const std::string& where) {
        _reader.Allow(
            t, {"instrument", "style", "pattern", "step", "octave", "gain", "gate", "reverb", "echo", "startBar"},
            where);
        Track track;
        track.instrument = _reader.RequiredString(t, "instrument", where);
        const std::string style = _reader.String(t, "style", "melody", where);
        if (style == "melody") {
            track.style = Track::Style::Melody;
        } else if (style == "chord") {
            track.style = Track::Style::Chord;
        } else if (style == "pad") {
            track.style = Track::Style::Pad;
        } else if (style == "drum") {
            track.style = Track::Style::Drum;
        } else {
            _reader.Fail(where, "\"style\" must be melody, chord, pad or drum");
        }
        track.pattern = _reader.String(t, "pattern", "", where);
        track.step = F(t, "step", 0.25f, where);
        track.octave = _reader.Int(t, "octave", 4, where);
        track.gain = F(t, "gain", 1, where);
        track.gate = F(t, "gate", 0.9f, where);
        track.reverb = F(t, "reverb", 0, where);
        track.echo = F(t, "echo", 0, where);
        track.startBar = _reader.Int(t, "startBar", 0, where);
        // startBar counts from 0, so an 8-bar song accepts 0 to 7. The step has a floor of 1/64,
        // so it can be neither zero nor negative.
        if (track.step < 1.0f / 64.0f || track.gate <= 0 || track.octave < 0 || track.octave > 8 ||
            track.startBar < 0 || track.startBar >= music.bars) {
            _reader.Fail(where, "needs step > 0, gate > 0, octave 0…8 and startBar inside the song");
        }
        // Two facts have to agree: the instrument is a drum, and the track's style is drum. A
        // mismatch either way is a failure, so a melody cannot name a drum and a drum track cannot
        // name an oscillator instrument.
        const auto inst = instruments.find(track.instrument);
        if (inst == instruments.end()) {
            _reader.Fail(where, "unknown instrument \"" + track.instrument + "\"");
        } else if (inst->second.drum.has_value() != (track.style == Track::Style::Drum)) {
            _reader.Fail(where, "drum tracks need a drum instrument, and only they may use one");
        }
        // A pad may leave "pattern" out; the check would reject its empty default.
        if (track.style != Track::Style::Pad) CheckPattern(track, where);
        return track;
    }

    // Reads a piece from the outside in: tempo and size first, then chords, then tracks, because
    // the tracks are checked against the number of bars and the chord check at the end looks at
    // all the tracks.
    MusicRecipe ReadMusic(const Json& m, const std::map<std::string, Instrument>& instruments,
                          const std::string& where) {
        _reader.Allow(m,
                      {"bpm", "beatsPerBar", "bars", "chords", "chordBeats", "tracks", "echo", "reverb", "peak", "rms"},
                      where);
        MusicRecipe music;
        music.bpm = F(m, "bpm", 120, where);
        music.beatsPerBar = _reader.Int(m, "beatsPerBar", 4, where);
        music.bars = _reader.Int(m, "bars", 8, where);
        music.chordBeats = F(m, "chordBeats", 4, where);
        // These limits also bound the length of the loop: 64 bars of 16 beats are 1024 beats,
        // which at 30 bpm last 2 s each, so 2048 s at most.
        if (!(music.bpm >= 30 && music.bpm <= 300) || music.beatsPerBar < 1 || music.beatsPerBar > 16 ||
            music.bars < 1 || music.bars > 64 || !(music.chordBeats > 0)) {
            _reader.Fail(where, "needs bpm 30…300, beatsPerBar 1…16, bars 1…64 and chordBeats > 0");
        }
        for (const std::string& chord : MusicNotation::Tokens(_reader.String(m, "chords", "", where), true)) {
            // The parse result serves only as a check here; the recipe keeps the chord as text.
            if (!MusicNotation::ParseChord(chord)) {
                _reader.Fail(where, "unknown chord \"" + chord + "\"");
                break;
            }
            music.chords.push_back(chord);
        }
        const auto tracks = m.find("tracks");
        if (tracks == m.end() || !tracks->is_array() || tracks->empty()) {
            _reader.Fail(where, "\"tracks\" must be a non-empty array");
            return music;
        }
        for (size_t i = 0; i < tracks->size() && !_reader.Failed(); ++i) {
            music.tracks.push_back(
                ReadTrack((*tracks)[i], instruments, music, where + " tracks[" + std::to_string(i) + "]"));
        }
        // Looks at all tracks together, so a piece with only melody and drum tracks may leave
        // "chords" out.
        const bool needsChords = std::any_of(music.tracks.begin(), music.tracks.end(), [](const Track& t) {
            return t.style == Track::Style::Chord || t.style == Track::Style::Pad;
        });
        if (needsChords && music.chords.empty()) _reader.Fail(where, "chord and pad tracks need \"chords\"");
        music.echo = ReadEcho(m, where);
        if (const auto r = m.find("reverb"); r != m.end()) music.reverb = ReadReverb(*r, where + " reverb");
        music.peakDb = F(m, "peak", -1, where);
        music.rmsDb = F(m, "rms", -16, where);
        if (music.peakDb > 0) _reader.Fail(where, "\"peak\" is in dBFS and must not be above 0");
        return music;
    }

    // `where` is taken by value because the entry's name is appended to it, so messages after that
    // point show both the index and the name.
    SoundEntry ReadSound(const Json& s, std::string where, const SoundManifestData& data) {
        SoundEntry entry;
        _reader.Allow(s, {"name", "type", "effect", "music"}, where);
        entry.name = _reader.RequiredString(s, "name", where);
        where += " \"" + entry.name + "\"";
        entry.type = _reader.RequiredString(s, "type", where);
        if (entry.type != "BGM" && entry.type != "SoundEffect" && entry.type != "CV") {
            _reader.Fail(where, "\"type\" must be BGM, SoundEffect or CV");
        }
        // The name becomes a file name inside the type's folder.
        if (entry.name.empty() || entry.name.find_first_of("/\\:") != std::string::npos || entry.name[0] == '.') {
            // Barring slashes, colons and a leading dot keeps the output path to one file directly
            // in the type's folder, on Windows as well as on Unix.
            _reader.Fail(where, "\"name\" must be a plain file name");
        }
        const bool effect = s.contains("effect"), music = s.contains("music");
        // Equal means both or neither are present, and either way the recipe stays at its default.
        // In the other branches the key is known to exist, which the const operator[] of
        // nlohmann::json requires.
        if (effect == music) {
            _reader.Fail(where, "give exactly one of \"effect\" and \"music\"");
        } else if (effect) {
            entry.recipe = ReadEffect(s["effect"], where + " effect");
        } else {
            entry.recipe = ReadMusic(s["music"], data.instruments, where + " music");
        }
        return entry;
    }

    JsonReader _reader;
    std::string _file;
};

}  // namespace

// Works on text in memory, so a manifest can be parsed without a file on disk; `file` only labels
// the messages.
Result<SoundManifestData> SoundManifest::Parse(std::string_view text, const std::string& file) {
    Parser parser(file);
    return parser.Run(text);
}

Result<SoundManifestData> SoundManifest::Load(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser unchanged, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<SoundManifestData>::Fail("cannot read manifest " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    // Passes on only the file name, so parse messages do not depend on the folder the manifest
    // lies in.
    return Parse(text.str(), path.filename().string());
}

}  // namespace assetgen
