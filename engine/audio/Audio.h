#pragma once
// Audio: the engine's audio service, a static facade over the backend in use. It starts with a
// NullAudioBackend (silent, no device); the application installs the device backend at start-up:
//
//     engine::Audio::InstallBackend(std::make_unique<SdlMixerAudioBackend>());
//
// When the device backend cannot be opened (no sound card, no audio driver) a warning is logged
// once and the null backend stays: the game runs silently and never aborts.
//
// Sources reach the backend only through this facade, so replacing the backend never leaves a
// source holding a dangling pointer: each voice remembers the backend generation it was started
// on and is forgotten when the generation changes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class NullAudioBackend;

class Audio {
public:
    // Opens `backend` and makes it current (closing the previous one). On failure logs a warning
    // (once per run) and keeps a NullAudioBackend; returns whether the device backend is in use.
    static bool InstallBackend(std::unique_ptr<IAudioBackend> backend);
    // The backend in use (a NullAudioBackend until one is installed).
    static IAudioBackend& Backend();
    // The null backend when it is the one in use (tests inspect its voices), else null.
    static NullAudioBackend* NullBackend();
    // Bumped by every InstallBackend / ResetState: voices of older generations are void.
    static std::uint32_t Generation();

    // Closes the backend and returns to a fresh NullAudioBackend (also re-arms the one-time
    // warning). Tests and shutdown.
    static void Shutdown();
    static void ResetState() { Shutdown(); }
};

}  // namespace engine
