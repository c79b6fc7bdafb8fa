#pragma once
// SdlWindow: the game's window — portrait, resizable, 540 × 960 by default (× scale), or full
// screen. The canvas is letterboxed into whatever size it has (the renderer's CanvasViewport),
// so any size works. Its windowed size and the position of its frame are kept in the persistent store
// (engine::Prefs) when it closes and restored at the next start, as long as they still fit a
// display; an explicit scale wins over the stored size.
//
// Also the platform's text input switch: StartTextInput (with the caret box, for the IME's
// candidate window) and StopTextInput. Text input starts off.
//
// Created by the window loop after SDL's video subsystem is up (SdlVideo); main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/CanvasViewport.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "符文转轮";
    // Multiplies the default size; absent: the stored size (or the default).
    std::optional<float> scale;
    bool fullscreen = false;
    // Read and write the stored placement (tests turn it off).
    bool rememberPlacement = true;
};

class SdlWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr int kMinimumWidth = 180;
    static constexpr int kMinimumHeight = 320;
    // Store keys of the windowed placement.
    static constexpr const char* kPrefWidth = "Window_Width";
    static constexpr const char* kPrefHeight = "Window_Height";
    static constexpr const char* kPrefX = "Window_X";
    static constexpr const char* kPrefY = "Window_Y";

    // Reads the stored placement, so the store must be open by then (when remembering is on).
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    // Size in window coordinates (those of mouse positions; pixels may differ on high-DPI screens).
    Vector2 Size() const;
    bool IsFullscreen() const;
    void ToggleFullscreen();
    // Notes the windowed placement after a move or resize (the event pump calls it).
    void NoteWindowedPlacement();
    // Writes the last windowed placement to the store (when remembering is on).
    void SavePlacement() const;

    // Text input with the caret box in window coordinates; repeated calls only move the box.
    void StartTextInput(const std::optional<PixelRect>& caret);
    void StopTextInput();
    bool TextInputActive() const { return _textInput; }

private:
    SdlWindow(SDL_Window* window, bool remember) : _window(window), _remember(remember) {}

    SDL_Window* _window = nullptr;
    bool _remember = true;
    bool _textInput = false;
    std::optional<PixelRect> _caret;
    int _windowedX = 0;
    int _windowedY = 0;
    int _windowedWidth = kDefaultWidth;
    int _windowedHeight = kDefaultHeight;
};

}  // namespace engine
