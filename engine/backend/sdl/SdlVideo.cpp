/*
 * Brackets SDL's video and event subsystems: Init sets the hints, then starts both, and the
 * destructor stops the same two. The hints come first so that they are in force while video
 * starts.
 */
#include "engine/backend/sdl/SdlVideo.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlVideo> SdlVideo::Init(std::string& error) {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

std::string SdlVideo::DriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL answers null while no video driver is running, and a std::string cannot be built from
    // null.
    return name ? name : "";
}

bool SdlVideo::HasDisplay() const {
    const std::string driver = DriverName();
    return driver != "offscreen" && driver != "dummy";
}

}  // namespace engine
