#pragma once
// NullAudioBackend: the backend without a device. It accepts every voice and keeps a record of
// what is playing (clip, loop, gain, paused), which is all tests need to check what the game
// asked for; the engine's own source clocks make clips end and fades run as with a device.
// Installed by engine::Audio until the application installs a real device backend, and used
// in its place when the device cannot be opened.

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class NullAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        std::uint64_t clipId = 0;
        std::string clipName;
        bool loop = false;
        float gain = 1;
        bool paused = false;
    };

    std::string_view Name() const override { return "null"; }
    bool Open(std::string&) override { return true; }
    void Close() override { _voices.clear(); }

    AudioVoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(AudioVoiceId voice, float gain) override;
    void SetPaused(AudioVoiceId voice, bool paused) override;
    void Stop(AudioVoiceId voice) override { _voices.erase(voice); }
    void ReleaseClip(std::uint64_t) override {}

    // ---- Inspection (tests) ----------------------------------------------------------------
    // Voices started and not stopped, by id.
    const std::map<AudioVoiceId, Voice>& Voices() const { return _voices; }
    // Null for an unknown or stopped voice.
    const Voice* FindVoice(AudioVoiceId voice) const;
    int StartedCount() const { return static_cast<int>(_nextVoice - 1); }

private:
    std::map<AudioVoiceId, Voice> _voices;
    AudioVoiceId _nextVoice = 1;
};

}  // namespace engine
