#pragma once
// SdlVideo: SDL's video and event subsystems for the lifetime of a window loop (RAII), with the
// hints the game runs under: input-method candidate UI shown by the platform, long compositions
// delivered whole, mouse events not turned into touches (fingers come as fingers). Without a
// display SDL picks its offscreen driver, so the loop still runs (nothing is shown).

#include <memory>
#include <string>

namespace engine {

class SdlVideo {
public:
    static std::unique_ptr<SdlVideo> Init(std::string& error);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // "x11", "wayland", "offscreen", …
    std::string DriverName() const;
    // Whether a window would be seen: false under the drivers SDL falls back to without a
    // display ("offscreen", "dummy"), whether chosen by SDL or by SDL_VIDEODRIVER.
    bool HasDisplay() const;

private:
    SdlVideo() = default;
};

}  // namespace engine
