#pragma once
// SdlHaptics: the vibrator through SDL's haptic devices (a rumble-capable game controller or a
// phone's vibrator). Create opens the first device that can rumble; null when there is none, in
// which case the application leaves Haptics without a vibrator and vibrations are only logged.

#include <memory>
#include <string>

#include "engine/device/Haptics.h"

struct _SDL_Haptic;

namespace engine {

class SdlHaptics final : public IVibrator {
public:
    static std::unique_ptr<SdlHaptics> Create(std::string& error);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    std::string_view Name() const override { return _name; }
    bool Vibrate(int milliseconds, int amplitude) override;

private:
    SdlHaptics(_SDL_Haptic* device, std::string name) : _device(device), _name(std::move(name)) {}

    _SDL_Haptic* _device = nullptr;
    std::string _name;
};

}  // namespace engine
