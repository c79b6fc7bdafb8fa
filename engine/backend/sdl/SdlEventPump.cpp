/*
 * Drains the SDL queue in one call and translates each event of interest into a plain call on the
 * InputMapper, in queue order. Small lookup functions turn SDL codes into engine enums, and codes
 * without a counterpart are dropped. Focus and quit events are also gathered in the returned
 * PumpResult, so the caller can react after the loop. Full-screen strokes are filtered out before
 * the key lookup.
 */
#include "engine/backend/sdl/SdlEventPump.h"

#include <optional>

#include <SDL.h>

#include "engine/backend/InputMapper.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace engine {
namespace {

// Several SDL keys share one engine key: the system back key acts as Escape, and the keypad's
// Enter and digits act like those of the main block.
std::optional<InputKey> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return InputKey::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return InputKey::Enter;
        case SDLK_BACKSPACE: return InputKey::Backspace;
        case SDLK_DELETE: return InputKey::Delete;
        case SDLK_LEFT: return InputKey::Left;
        case SDLK_RIGHT: return InputKey::Right;
        case SDLK_HOME: return InputKey::Home;
        case SDLK_END: return InputKey::End;
        case SDLK_1:
        case SDLK_KP_1: return InputKey::Digit1;
        case SDLK_2:
        case SDLK_KP_2: return InputKey::Digit2;
        case SDLK_3:
        case SDLK_KP_3: return InputKey::Digit3;
        default: return std::nullopt;
    }
}

// Extra buttons, such as the side buttons of a mouse, give nullopt and never reach the mapper,
// whose button array has no room for them.
std::optional<PointerButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return std::nullopt;
    }
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11) return true;
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

Vector2 At(Sint32 x, Sint32 y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

PumpResult SdlEventPump::Poll(SdlWindow& window, InputMapper& input) {
    PumpResult result;
    // Set before the first event is read, so that positions already waiting in the queue are
    // mapped with a valid size.
    input.SetWindowSize(window.Size());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: result.quitRequested = true; break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Runs at its place in the queue, so presses that came earlier are
                        // cancelled and events behind it meet a cleared mapper.
                        input.FocusLost();
                        result.focusLost = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: result.focusGained = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_MOVED:
                        // The size is read again here so that pointer events later in the same
                        // queue use the new one.
                        input.SetWindowSize(window.Size());
                        window.NoteWindowedPlacement();
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (IsFullscreenToggle(event.key)) {
                    // Holding the keys produces repeats; toggling on those would flip the window
                    // back and forth. The break below swallows the repeats as well.
                    if (!event.key.repeat) window.ToggleFullscreen();
                    break;
                }
                if (auto key = KeyOf(event.key.keysym.sym)) input.Key(*key, true, event.key.repeat != 0);
                break;
            case SDL_KEYUP:
                // The release of Alt+Enter does come through here as Enter, but its press was
                // withheld above, so the mapper has no press on record and ignores it.
                if (auto key = KeyOf(event.key.keysym.sym)) input.Key(*key, false, false);
                break;
            case SDL_TEXTINPUT: input.TextCommitted(event.text.text); break;
            case SDL_TEXTEDITING: input.Composition(event.edit.text, event.edit.start); break;
            case SDL_TEXTEDITING_EXT:
                input.Composition(event.editExt.text ? event.editExt.text : "", event.editExt.start);
                // SDL hands ownership of the extended text to the application. It is freed only
                // after Composition returns, because the mapper reads it through a string_view.
                SDL_free(event.editExt.text);
                break;
            case SDL_MOUSEMOTION:
                // SDL can also report a touch as mouse motion under this id; the finger events
                // below already carry it, and passing both would move two pointers.
                if (event.motion.which != SDL_TOUCH_MOUSEID) input.MouseMoved(At(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                if (auto button = ButtonOf(event.button.button))
                    input.MouseButton(At(event.button.x, event.button.y), *button, event.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped device reports reversed signs: a preciseY of -1 is handed on as 1, so
                // the mapper sees one convention.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.MouseWheel({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN: input.FingerDown(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}); break;
            case SDL_FINGERMOTION: input.FingerMoved(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}); break;
            case SDL_FINGERUP: input.FingerUp(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}); break;
            default: break;
        }
    }
    return result;
}

}  // namespace engine
