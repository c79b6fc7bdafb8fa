/*
 * Opens the game window, tracks where it sits while windowed, and switches text input. Create
 * picks a size and position from the options, the store and the displays, then opens the window
 * there. From then on NoteWindowedPlacement refreshes the noted placement and SavePlacement writes
 * those noted values, not the window's current state, so closing in full screen still stores a
 * windowed placement.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/store/Prefs.h"

namespace engine {
namespace {

struct Placement {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = SdlWindow::kDefaultWidth;
    int height = SdlWindow::kDefaultHeight;
};

// Whether a window whose top-left corner is at (x, y) would show its title bar on some display.
bool OnSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // Tests a point 40 right of and 10 below the corner, so a window slightly off the edge
        // still counts. On a display starting at 0, x = -30 gives 10 and passes; x = -50 gives -10
        // and fails.
        const SDL_Point corner{x + 40, y + 10};
        if (SDL_PointInRect(&corner, &bounds)) return true;
    }
    return false;
}

Placement ChoosePlacement(const WindowOptions& options) {
    Placement placement;
    if (options.scale) {
        // The floor turns a zero or negative scale into 0.1; the resulting 54 × 96 is raised to
        // the minimum size further down.
        const float scale = std::max(*options.scale, 0.1f);
        placement.width = static_cast<int>(std::lround(SdlWindow::kDefaultWidth * scale));
        placement.height = static_cast<int>(std::lround(SdlWindow::kDefaultHeight * scale));
    } else if (options.rememberPlacement && Prefs::HasKey(SdlWindow::kPrefWidth)) {
        placement.width = Prefs::GetInt(SdlWindow::kPrefWidth, SdlWindow::kDefaultWidth);
        placement.height = Prefs::GetInt(SdlWindow::kPrefHeight, SdlWindow::kDefaultHeight);
    }
    // Checked apart from the size, so a stored position is used even when an explicit scale set
    // the size. A position on no display leaves the window centred.
    if (options.rememberPlacement && Prefs::HasKey(SdlWindow::kPrefX)) {
        const int x = Prefs::GetInt(SdlWindow::kPrefX);
        const int y = Prefs::GetInt(SdlWindow::kPrefY);
        if (OnSomeDisplay(x, y)) {
            placement.x = x;
            placement.y = y;
        }
    }
    placement.width = std::max(placement.width, SdlWindow::kMinimumWidth);
    placement.height = std::max(placement.height, SdlWindow::kMinimumHeight);
    // Too large for the screen: shrink, keeping the shape.
    SDL_Rect usable;
    // Measured against display 0, wherever the window will open. At scale 2 the size is 1080 ×
    // 1920; with 1920 × 960 usable, fit is min(1, 1.78, 0.5) = 0.5, giving 540 × 960. The minimum
    // size wins over the fit.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, static_cast<float>(usable.w) / placement.width,
                                    static_cast<float>(usable.h) / placement.height});
        if (fit < 1.0f) {
            placement.width = std::max(SdlWindow::kMinimumWidth, static_cast<int>(placement.width * fit));
            placement.height = std::max(SdlWindow::kMinimumHeight, static_cast<int>(placement.height * fit));
        }
    }
    return placement;
}

// Where the window's frame is: the position SDL reports is that of the inner area, while a
// window manager places a new window's frame at the position it is given. Keeping the frame's
// position restores the window exactly; keeping the inner one moved it down by the title bar
// at every launch.
void FramePosition(SDL_Window* window, int& x, int& y) {
    SDL_GetWindowPosition(window, &x, &y);
    int top = 0;
    int left = 0;
    // With an inner area at (100, 130), a left border of 2 and a top of 30, the frame is at (98,
    // 100). Where border sizes are not available the inner position stands.
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error) {
    const Placement placement = ChoosePlacement(options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* handle = SDL_CreateWindow(options.title.c_str(), placement.x, placement.y, placement.width, placement.height, flags);
    if (!handle) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(handle, kMinimumWidth, kMinimumHeight);
    std::unique_ptr<SdlWindow> window(new SdlWindow(handle, options.rememberPlacement));
    // The size first noted is the one asked for, not one read back, so a window opened in full
    // screen still has a windowed size to save.
    window->_windowedWidth = placement.width;
    window->_windowedHeight = placement.height;
    FramePosition(handle, window->_windowedX, window->_windowedY);
    // Desktop platforms start with text input on; the game turns it on only while a field edits.
    SDL_StopTextInput();
    return window;
}

SdlWindow::~SdlWindow() {
    if (_textInput) SDL_StopTextInput();
    SDL_DestroyWindow(_window);
}

Vector2 SdlWindow::Size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// SDL's desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
// both kinds.
bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::ToggleFullscreen() { SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP); }

void SdlWindow::NoteWindowedPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    // In these states the size and position are not the windowed ones; returning keeps the last
    // good values for SavePlacement.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    FramePosition(_window, _windowedX, _windowedY);
}

void SdlWindow::SavePlacement() const {
    if (!_remember || !Prefs::IsOpen()) return;
    Prefs::SetInt(kPrefWidth, _windowedWidth);
    Prefs::SetInt(kPrefHeight, _windowedHeight);
    Prefs::SetInt(kPrefX, _windowedX);
    Prefs::SetInt(kPrefY, _windowedY);
}

void SdlWindow::StartTextInput(const std::optional<PixelRect>& caret) {
    if (!_textInput) {
        SDL_StartTextInput();
        _textInput = true;
    }
    // An unchanged box is not sent to SDL again, so calling this every frame is cheap.
    if (caret && caret != _caret) {
        // An empty caret box is widened to at least 1 × 1.
        SDL_Rect rect{caret->x, caret->y, std::max(1, caret->width), std::max(1, caret->height)};
        SDL_SetTextInputRect(&rect);
    }
    // Stored even when absent: SDL keeps its last box, but the next caret given is sent again,
    // even if it equals the earlier one.
    _caret = caret;
}

void SdlWindow::StopTextInput() {
    if (!_textInput) return;
    SDL_StopTextInput();
    _textInput = false;
    // Forgetting the box makes the next StartTextInput send its caret afresh.
    _caret.reset();
}

}  // namespace engine
