#pragma once
// SdlMixerAudioBackend: the sound device through the SDL mixer — the IAudioBackend the
// application installs at start-up (engine::Audio::InstallBackend). The mixer groups and the
// main volume are the engine's (AudioMixer): a voice arrives here with its final linear gain.
//
// Every voice plays on one mixer channel (kChannels of them); a clip (WAV or Ogg Vorbis) is
// decoded completely the first time it plays and kept under its id until ReleaseClip or Close.
// A voice id names its channel only while that channel still plays it: calls on a voice whose
// channel has since been given to another voice do nothing.
//
// Open fails (and the engine goes on silently with its null backend) when the audio subsystem or
// the device cannot be opened — on a machine without a sound card unless SDL_AUDIODRIVER=dummy.
//
// SetDevicePaused holds every voice at once (the window lost focus) and resumes them later,
// keeping voices the game paused itself paused. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend final : public IAudioBackend {
public:
    static constexpr int kChannels = 32;

    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl-mixer"; }
    bool Open(std::string& error) override;
    void Close() override;

    AudioVoiceId Play(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(AudioVoiceId voice, float gain) override;
    void SetPaused(AudioVoiceId voice, bool paused) override;
    void Stop(AudioVoiceId voice) override;
    void ReleaseClip(std::uint64_t clipId) override;

    void SetDevicePaused(bool paused);
    bool DevicePaused() const { return _devicePaused; }
    // The audio driver in use ("pulseaudio", "dummy", …); empty while closed.
    std::string DriverName() const;
    // Whether the voice's channel still plays it.
    bool IsVoicePlaying(AudioVoiceId voice) const;

private:
    struct Channel {
        AudioVoiceId voice = 0;
        std::uint64_t clipId = 0;
        bool pausedByGame = false;
    };

    // The channel that plays `voice`, or -1.
    int ChannelOf(AudioVoiceId voice) const;
    Mix_Chunk* Decode(const AudioClip& clip);

    bool _open = false;
    bool _devicePaused = false;
    AudioVoiceId _nextVoice = 1;
    std::vector<Channel> _channels;
    std::unordered_map<std::uint64_t, Mix_Chunk*> _chunks;
};

}  // namespace engine
