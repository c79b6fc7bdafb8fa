#pragma once
// PlatformServices: the device services of a run with pictures, installed into the engine's
// facades for as long as the object lives — the PNG decoder for textures, the sound device
// (SDL mixer; without a device the engine keeps its silent null backend, warned once) and the
// vibrator (SDL haptics; without one vibrations are only logged). The destructor takes them out
// again in reverse order. The audio device is optional: a screenshot run leaves it out.

#include "engine/backend/sdl/SdlMixerAudioBackend.h"

class PlatformServices {
public:
    explicit PlatformServices(bool withAudioDevice);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Holds or resumes every sound (the window lost or regained focus); nothing without a device.
    void SetAudioPaused(bool paused);

private:
    // The device backend while it is the engine's (owned by engine::Audio).
    engine::SdlMixerAudioBackend* _audio = nullptr;
};
