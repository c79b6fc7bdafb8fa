/*
 * Fills the engine's static facades on construction and empties them on destruction. Failing sound
 * or vibration does not stop the constructor, and _audio doubles as the flag that tells the later
 * calls whether a sound device was installed.
 */
#include "app/window/PlatformServices.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/device/Haptics.h"
#include "engine/backend/sdl/SdlHaptics.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/log/Log.h"
#include "engine/ui/ImageDecoder.h"

PlatformServices::PlatformServices(bool withAudioDevice) {
    engine::ImageDecoder::Set(std::make_unique<engine::SdlImageDecoder>());
    if (withAudioDevice) {
        auto audio = std::make_unique<engine::SdlMixerAudioBackend>();
        // Taken before the move, which leaves audio empty; kept in _audio only if the engine
        // accepts the backend.
        engine::SdlMixerAudioBackend* device = audio.get();
        if (engine::Audio::InstallBackend(std::move(audio))) {
            _audio = device;
            engine::Log::Write(engine::LogLevel::Info, "audio: " + _audio->DriverName());
        }
    }
    std::string error;
    if (auto vibrator = engine::SdlHaptics::Create(error)) engine::Haptics::SetVibrator(std::move(vibrator));
    else engine::Log::Write(engine::LogLevel::Debug, "vibration: " + error);
}

PlatformServices::~PlatformServices() {
    engine::Haptics::SetVibrator(nullptr);
    if (_audio) engine::Audio::Shutdown();
    engine::ImageDecoder::Set(nullptr);
}

void PlatformServices::SetAudioPaused(bool paused) {
    if (_audio) _audio->SetDevicePaused(paused);
}
