/*
 * Runs the game with pictures, either live in a window or as a fixed number of offscreen steps
 * that end in an image file. Both ways open a GameHost inside an inner block, start the game,
 * attach a RenderSystem to its Runtime and step it, so the game is gone before the services,
 * renderer and window it used. In the window, WindowInput is called in each step's Input phase and
 * turns platform events into engine input and a quit flag that ends the loop. Failures go through
 * Fail, whose result is the exit code.
 */
#include "app/window/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/GameHost.h"
#include "app/ScreenshotScript.h"
#include "app/window/PlatformServices.h"
#include "engine/assets/Assets.h"
#include "engine/backend/InputMapper.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlEventPump.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlVideo.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

// One frame at 60 per second: 1/60 s is 16,666.7 microseconds, rounded up.
constexpr auto kFrameBudget = std::chrono::microseconds(16667);
// A vsync'd present that blocks at least this long is pacing the loop by itself.
constexpr auto kVSyncEvidence = std::chrono::milliseconds(12);
constexpr int kDefaultScreenshotFrames = 60;
constexpr std::uint64_t kScreenshotSeed = 1;

// Returns 1, so a caller can report the error and leave with the exit code in one statement.
int Fail(const std::string& message) {
    std::cerr << "runereel: " << message << '\n';
    engine::Log::Write(engine::LogLevel::Error, message);
    return 1;
}

// The caret box of the field being edited, in window coordinates.
std::optional<engine::PixelRect> CaretInWindow(const engine::EventSystem& events, engine::Vector2 windowSize) {
    const std::optional<engine::Rect> caret = events.TextInputRect();
    if (!caret) return std::nullopt;
    // Canvas y grows upwards and window y downwards, so the caret's yMax gives the top edge and
    // its y the bottom one; the height below then comes out positive.
    const engine::Vector2 topLeft = engine::CanvasScaler::CanvasToScreen({caret->x, caret->yMax()}, windowSize);
    const engine::Vector2 bottomRight = engine::CanvasScaler::CanvasToScreen({caret->xMax(), caret->y}, windowSize);
    // The casts drop fractions: a caret 1.6 pixels wide becomes 1, and one narrower than a pixel
    // becomes 0.
    return engine::PixelRect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                             static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
}

// The Input phase of the windowed game: the platform's events become engine input.
class WindowInput {
public:
    WindowInput(engine::SdlWindow& window, PlatformServices& services) : _window(window), _services(services) {
        // The current event system is looked up for each event instead of being captured, so a
        // replaced one is followed and input that arrives while there is none is dropped.
        _mapper.onPointer = [](const engine::PointerInput& input) {
            if (engine::EventSystem* events = engine::EventSystem::Current()) events->QueuePointer(input);
        };
        _mapper.onText = [](const engine::TextInputEvent& input) {
            if (engine::EventSystem* events = engine::EventSystem::Current()) events->QueueText(input);
        };
        _mapper.onDeviceKey = GameHost::DeliverDeviceKey;
        _mapper.onShortcutKey = GameHost::DeliverShortcutKey;
    }

    void Poll() {
        engine::EventSystem* events = engine::EventSystem::Current();
        const bool editing = events && events->WantsTextInput();
        // Settled before the pump, so that this poll's events are mapped in the right editing
        // mode. The call is repeated on every poll while a field is edited, which lets the caret
        // box follow the caret and the window size.
        if (editing) _window.StartTextInput(CaretInWindow(*events, _window.Size()));
        else _window.StopTextInput();
        _mapper.SetTextEditing(editing);

        const engine::PumpResult result = engine::SdlEventPump::Poll(_window, _mapper);
        // Sticky: a later poll without a quit request does not clear an earlier one.
        _quit = _quit || result.quitRequested;
        // The game keeps running without focus; only the sound holds.
        if (result.focusLost) _services.SetAudioPaused(true);
        // Comes after the focusLost check, so a poll that reports both leaves the sound playing.
        if (result.focusGained) _services.SetAudioPaused(false);
    }

    bool QuitRequested() const { return _quit; }

private:
    engine::SdlWindow& _window;
    PlatformServices& _services;
    engine::InputMapper _mapper;
    bool _quit = false;
};

bool SoftwareRendererRequested() {
    const char* value = std::getenv("RUNEREEL_SOFTWARE_RENDERER");
    // Unset, empty and exactly "0" mean no; other values, "false" among them, mean yes.
    return value && *value && std::string(value) != "0";
}

}  // namespace

int RunWindowedGame(const LaunchOptions& options) {
    std::string error;
    std::unique_ptr<engine::SdlVideo> video = engine::SdlVideo::Init(error);
    if (!video) return Fail(error);
    if (!video->HasDisplay()) {
        return Fail("no display was found (" + video->DriverName() +
                    "): run with a display, or without one use --headless, --simulate N or --screenshot FILE");
    }

    // The window and its renderer outlive the game, which is taken down first.
    std::unique_ptr<engine::SdlWindow> window;
    // Declared after the window it draws to, so it is destroyed before it.
    std::unique_ptr<engine::SdlRenderer> renderer;
    // Destroyed after the host in the inner block, but before the renderer, the window and the
    // video.
    PlatformServices services(true);
    {
        std::unique_ptr<GameHost> host = GameHost::Open(options, error);
        if (!host) return Fail(error);
        // Made after the host: the window's stored placement is in the profile's store, which
        // the host opens (made before it, the window came up centred at every launch).
        engine::WindowOptions windowOptions;
        windowOptions.scale = options.windowScale;
        windowOptions.fullscreen = options.fullscreen;
        window = engine::SdlWindow::Create(windowOptions, error);
        if (!window) return Fail(error);
        renderer = engine::SdlRenderer::ForWindow(window->Handle(), SoftwareRendererRequested(), error);
        if (!renderer) return Fail(error);
        engine::Log::Write(engine::LogLevel::Info, "video: " + video->DriverName() + ", renderer: " + std::string(renderer->Name()) +
                                                       (renderer->HasVSync() ? " (vsync)" : ""));
        engine::Runtime& runtime = host->Runtime();
        host->StartGame();
        WindowInput input(*window, services);
        // The system holds input by reference, so the runtime must not be stepped once this block
        // begins to unwind.
        runtime.AddSystem(engine::FramePhase::Input, [&input] { input.Poll(); });
        engine::RenderSystem render(runtime, *renderer);

        float rasterScale = 0;
        Clock::time_point last = Clock::now();
        while (!input.QuitRequested()) {
            const Clock::time_point frameStart = Clock::now();
            const float scale = renderer->Viewport().Scale();
            // Starting from 0, the first positive scale is always handed on; after that only a
            // change is. A scale of 0 or less is skipped and the last good one stays.
            if (scale > 0 && scale != rasterScale) {
                rasterScale = scale;
                engine::FontLibrary::SetRasterScale(scale);
            }
            // The step gets the time between two frame starts, which includes the previous frame's
            // present and sleep. The first step gets nearly zero.
            runtime.Step(std::chrono::duration<float>(frameStart - last).count());
            last = frameStart;
            renderer->Present();
            const auto spent = Clock::now() - frameStart;
            // The time spent covers the whole frame, not just the present. With vsync, a frame of
            // 14 ms goes straight on, while one of 5 ms sleeps about 11.7 ms more. A frame already
            // over the budget has its deadline in the past, so the sleep returns at once.
            if (!(renderer->HasVSync() && spent >= kVSyncEvidence)) std::this_thread::sleep_until(frameStart + kFrameBudget);
        }
        // Done while the host is still alive, since the placement belongs in the store the host
        // opened.
        window->SavePlacement();
    }
    return 0;
}

int RunScreenshot(const LaunchOptions& launch) {
    LaunchOptions options = launch;
    if (!options.seed) options.seed = kScreenshotSeed;
    // The picture is taken in the last frame, so at least one runs.
    const int frames = std::max(1, options.frames.value_or(kDefaultScreenshotFrames));
    if (options.screenshotFile.empty()) return Fail("--screenshot needs a file name");

    std::string error;
    std::unique_ptr<engine::SdlRenderer> renderer =
        engine::SdlRenderer::Offscreen(static_cast<int>(engine::kReferenceResolution.x), static_cast<int>(engine::kReferenceResolution.y), error);
    if (!renderer) return Fail(error);
    PlatformServices services(false);
    engine::FontLibrary::SetRasterScale(renderer->Viewport().Scale());

    engine::RgbaImage picture;
    {
        std::unique_ptr<GameHost> host = GameHost::Open(options, error);
        if (!host) return Fail(error);
        engine::Runtime& runtime = host->Runtime();
        host->StartGame();
        ScreenshotScript script(options);
        if (!script.Prepare(runtime, error)) return Fail(error);
        // Counting from 1 leaves the last step for below: 59 steps here for 60 frames, none for 1.
        for (int frame = 1; frame < frames; ++frame) {
            engine::Assets::WaitUntilWorkerIdle();
            runtime.StepHeadless();
        }
        engine::Assets::WaitUntilWorkerIdle();
        // Made only now, so the earlier steps run without this render system and just the final
        // one is drawn for the picture.
        engine::RenderSystem render(runtime, *renderer);
        runtime.StepHeadless();
        // Copied out while the game still stands; the file is written after the game has been
        // taken down.
        if (!renderer->ReadPixels(picture, error)) return Fail(error);
    }
    if (!engine::PngFile::Save(options.screenshotFile, picture, error)) return Fail(error);
    std::cout << "runereel: " << options.screenshotFile.string() << " (" << picture.width << "x" << picture.height << ", "
              << frames << " frames)" << std::endl;
    return 0;
}
