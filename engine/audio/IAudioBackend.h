#pragma once
// IAudioBackend: the sound device as the engine's audio layer sees it. The engine keeps the clock
// of every source itself (position, loop, end of a clip — see AudioSource.h), so a backend only
// has to make voices audible: start one, change its gain, hold it, stop it. Without a device the
// NullAudioBackend takes its place and the game behaves exactly the same, silently.
//
// The backend in use is owned by engine::Audio (Audio::InstallBackend); the application installs
// the device backend at start-up, tests keep the null one.
//
// ---- Contract --------------------------------------------------------------------------------
// All calls come from the main thread. Voice ids are the backend's own, never 0.
//   Open       once, before any voice. false with `error`: Audio falls back to silence (warned
//              once) and never calls this backend again.
//   Close      once, at shutdown or when replaced; stops every voice.
//   Play       starts the whole clip from its beginning, looping endlessly when `loop` (until
//              Stop), at linear gain [0, 1]. Returns 0 when it cannot play (unsupported data, no
//              free channel): the source then runs silently — nothing is retried.
//   SetGain / SetPaused / Stop on a voice that already ended or an unknown id do nothing. A
//              non-looping voice may end by itself at the clip's end; the engine stops it there
//              too, so a backend may keep or drop ended voices as it likes.
//   ReleaseClip  the clip with this id is gone: drop any decoded copy of it.
// Decoding (AudioClip::EncodedData, format in AudioClip::Format) is the backend's job.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

using AudioVoiceId = std::uint32_t;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // For messages: "null", "sdl-mixer", …
    virtual std::string_view Name() const = 0;

    virtual bool Open(std::string& error) = 0;
    virtual void Close() = 0;

    virtual AudioVoiceId Play(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetGain(AudioVoiceId voice, float gain) = 0;
    virtual void SetPaused(AudioVoiceId voice, bool paused) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;

    virtual void ReleaseClip(std::uint64_t clipId) = 0;
};

}  // namespace engine
