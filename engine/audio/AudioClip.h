#pragma once
// AudioClip: one sound file held in memory (WAV or Ogg Vorbis), with the facts the game needs
// without decoding it: format, channels, sample rate and length in seconds, read from the file's
// header. The encoded bytes stay with the clip; an audio backend decodes them when it first plays
// the clip and may cache the result under the clip's Id().
//
// Clips are shared: the sound manager caches them by path for the whole run and every source that
// plays one holds a std::shared_ptr<const AudioClip>. A clip never changes after loading.
//
// ---- Loading ---------------------------------------------------------------------------------
//   AudioClip::Load("Audio/BGM/battle_theme")          synchronous (engine::Assets), or
//   AudioClip::LoadAsync(path, done)                   read on the assets worker; `done` runs on
//                                                      the main thread in a later frame.
// A path without extension finds ".wav" or ".ogg" (Assets rules). A missing file or a header that
// is not a PCM/IEEE-float WAV or an Ogg Vorbis stream is an error naming the path; nothing throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"

namespace engine {

enum class AudioFormat { Wav, OggVorbis };

class AudioClip {
    struct Token {
        explicit Token() = default;
    };

public:
    using Ptr = std::shared_ptr<const AudioClip>;
    using LoadCallback = std::function<void(Ptr clip, const std::string& error)>;

    // Use Load / LoadAsync / FromBytes; the token keeps construction inside the class.
    AudioClip(Token, std::string name, std::string bytes, AudioFormat format, int channels, int sampleRate,
              double lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // ---- Loading -------------------------------------------------------------------------------
    static AssetResult<Ptr> Load(std::string_view assetPath);
    static void LoadAsync(std::string_view assetPath, LoadCallback done);
    // Reads a clip from file bytes; `name` (usually the asset path) names it in errors.
    static AssetResult<Ptr> FromBytes(std::string name, std::string bytes);

    // ---- Facts ---------------------------------------------------------------------------------
    // Unique per clip for the whole run (1, 2, …): the key of a backend's decoded copy.
    std::uint64_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    AudioFormat Format() const { return _format; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    // Seconds of sound: sample frames / sample rate.
    float Length() const { return static_cast<float>(_length); }
    // The whole encoded file, as loaded.
    const std::string& EncodedData() const { return _bytes; }

private:
    std::uint64_t _id;
    std::string _name;
    std::string _bytes;
    AudioFormat _format;
    int _channels;
    int _sampleRate;
    double _length;
};

}  // namespace engine
