/*
 * Holds one SDL haptic device, and a reference on the haptic subsystem, from Create until
 * destruction.
 */
#include "engine/backend/sdl/SdlHaptics.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlHaptics> SdlHaptics::Create(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        error = std::string("SDL haptic: ") + SDL_GetError();
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            // SDL may have no name for a device, and a std::string must not be built from null.
            const char* name = SDL_HapticName(i);
            return std::unique_ptr<SdlHaptics>(new SdlHaptics(device, name ? name : "haptic"));
        }
        SDL_HapticClose(device);
    }
    error = "no vibration device";
    // Balances the successful init above, since no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHaptics::~SdlHaptics() {
    // The device has to be closed while its subsystem is still running.
    SDL_HapticClose(_device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHaptics::Vibrate(int milliseconds, int amplitude) {
    // Maps 0 to 255 onto 0 to 1, so 128 gives about 0.5.
    const float strength = static_cast<float>(amplitude) / 255.0f;
    return SDL_HapticRumblePlay(_device, strength, static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace engine
