// The busiest frame of the real battle screen: the game booted as the screenshot run boots it
// (shipped templates, generated art, fixed seed, a temporary profile), played by the built-in
// player into its fourth spin, and then measured frame by frame while the spin presentation's
// lights jump over the machine, effect projectiles fly from the cells to the monster, damage
// numbers float and the screen shakes. Each frame is the frame loop's update (routines, timer,
// tweens), the layout, the mesh rebuild, the draw-list build and its submission to the
// accelerated renderer (a hidden window on the offscreen video driver); presenting the frame,
// which is the rasteriser's work, is left out of the timing.
//   BM_BattleBusyFrame/540|1080   every 0.2 s a jump, every 0.3 s three projectiles, every 0.8 s a
//                                 hit's number and shake: the allocations of starting them count
//                                 (and those of the battle itself: its states, effects, the save)
//   BM_BattleScreenEffects/1080   the same motions started while the battle rests between spins:
//                                 what starting them costs the screen alone
//   BM_BattleSteadyFrame/1080     the same screen at rest between spins with its motion already
//                                 started (a long shake, projectiles in flight, a light on, a
//                                 floating number): the screen's steady state

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AllocationCounter.h"
#include "app/GameHost.h"
#include "app/LaunchOptions.h"
#include "app/ScreenshotScript.h"
#include "app/window/PlatformServices.h"
#include "core/battle/BattleManager.h"
#include "core/battle/IBattlePresentation.h"
#include "core/battle/Monster.h"
#include "engine/assets/Assets.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlVideo.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Runtime.h"
#include "engine/render/CameraShake.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontLibrary.h"
#include "framework/ui/UIManager.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"

namespace {

using namespace engine;

constexpr int kSpinsBefore = 4;
constexpr int kFrames = 600;
constexpr int kJumpEvery = 12;
constexpr int kVolleyEvery = 18;
constexpr int kHitEvery = 48;
constexpr float kShakeMagnitude = 4;
constexpr float kShakeRoughness = 12;
constexpr int kMaxFramesToNextRound = 60 * 30;
constexpr int kRestFrames = 60;
constexpr int kWarmUpFrames = 6;

// The booted game in a battle; members are destroyed in reverse order, the game before its
// services and its renderer.
class BattleGame {
public:
    BattleGame(benchmark::State& state, int width) {
        _profile = std::filesystem::temp_directory_path() /
                   ("rr-battle-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::string error;
        _video = SdlVideo::Init(error);
        WindowOptions windowOptions;
        windowOptions.scale = static_cast<float>(width) / SdlWindow::kDefaultWidth;
        windowOptions.rememberPlacement = false;
        if (_video) _window = SdlWindow::Create(windowOptions, error);
        if (_window) _renderer = SdlRenderer::ForWindow(_window->Handle(), false, error);
        if (!_renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        _services = std::make_unique<PlatformServices>(false);
        FontLibrary::SetRasterScale(_renderer->Viewport().Scale());
        LaunchOptions options;
        options.profileDir = _profile;
        options.seed = 5;
        _host = GameHost::Open(options, error);
        if (!_host) {
            state.SkipWithError(error.c_str());
            return;
        }
        _host->StartGame();
        if (!ScreenshotScript::PlayBattle(_host->Runtime(), kSpinsBefore, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        _ready = true;
    }

    ~BattleGame() {
        _host.reset();
        _services.reset();
        _renderer.reset();
        _window.reset();
        _video.reset();
        std::error_code ec;
        std::filesystem::remove_all(_profile, ec);
    }

    BattleGame(const BattleGame&) = delete;
    BattleGame& operator=(const BattleGame&) = delete;

    bool Ready() const { return _ready; }
    Runtime& GetRuntime() { return _host->Runtime(); }
    // A few frames drawn before measuring: the renderer's first frames upload the textures and
    // fill its caches.
    void WarmUp() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            _host->Runtime().StepHeadless();
            _renderer->Present();
        }
    }
    // Plays on until the battle waits for the next spin, and a second longer, so that the
    // round's start (its save among others) is over.
    bool WaitForTheNextRound() {
        int rest = -1;
        for (int frame = 0; frame < kMaxFramesToNextRound && rest != 0; ++frame) {
            const BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr;
            if (rest < 0 && frame > 0 && battle != nullptr && battle->BattleState() == BattleStateEnum::RoleRound) rest = kRestFrames;
            if (rest > 0) --rest;
            Assets::WaitUntilWorkerIdle();
            _host->Runtime().StepHeadless();
            _renderer->Present();
        }
        return rest == 0;
    }
    SdlRenderer& Renderer() { return *_renderer; }

private:
    std::filesystem::path _profile;
    std::unique_ptr<SdlVideo> _video;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<PlatformServices> _services;
    std::unique_ptr<GameHost> _host;
    bool _ready = false;
};

CameraShake* Shaker() {
    Node* view = Orvel::UIFramework::UIManager::Ins().UIRoot().Find("BattleMainUIView");
    return view != nullptr ? view->GetComponent<CameraShake>() : nullptr;
}

std::vector<RuneMono*> Cells() {
    const RuneMonoPlatform* views = RuneMonoPlatform::Current();
    return views != nullptr ? views->OwnedRuneMonoList() : std::vector<RuneMono*>{};
}

void Volley(const std::vector<RuneMono*>& cells) {
    for (std::size_t i = 0; i < cells.size() && i < 3; ++i) {
        if (cells[i]->Rune() != nullptr) BattleManager::Presentation().LaunchProjectile({cells[i]->Rune(), nullptr});
    }
}

void Hit(long long damage) {
    if (BattleManager* battle = BattleManager::HasIns() ? BattleManager::Ins() : nullptr; battle != nullptr && battle->Monster())
        battle->Monster()->LossHpTextAnim(damage);
    if (CameraShake* shake = Shaker()) shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, 0.1f, 0.6f);
}

void Report(benchmark::State& state, const DrawList& list, long long allocations, const SdlRenderer& renderer) {
    state.SetLabel(std::string(renderer.Name()));
    state.counters["triangles"] = static_cast<double>(list.Indices().size() / 3);
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// One measured frame: the loop's phases with the render phase drawing, then the present outside
// the timing.
void MeasuredFrame(benchmark::State& state, BattleGame& game) {
    game.GetRuntime().StepHeadless();
    state.PauseTiming();
    game.Renderer().Present();
    state.ResumeTiming();
}

// Every 0.2 s a jump, every 0.3 s a volley of three, every 0.8 s a hit: the motions the spin
// presentation and the effects start.
void BusyLoop(benchmark::State& state, BattleGame& game, RenderSystem& render) {
    const std::vector<RuneMono*> cells = Cells();
    game.WarmUp();
    long long frame = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (frame % kJumpEvery == 0 && !cells.empty()) cells[static_cast<std::size_t>(frame / kJumpEvery) % cells.size()]->OnLottoJumpAnim(0.2f, false);
        if (frame % kVolleyEvery == 0) Volley(cells);
        if (frame % kHitEvery == 0) Hit(1000 + frame);
        MeasuredFrame(state, game);
        ++frame;
    }
    Report(state, render.LastList(), bench::allocations.load() - before, game.Renderer());
}

void BM_BattleBusyFrame(benchmark::State& state) {
    BattleGame game(state, static_cast<int>(state.range(0)));
    if (!game.Ready()) return;
    RenderSystem render(game.GetRuntime(), game.Renderer());
    BusyLoop(state, game, render);
}

void BM_BattleScreenEffects(benchmark::State& state) {
    BattleGame game(state, static_cast<int>(state.range(0)));
    if (!game.Ready()) return;
    if (!game.WaitForTheNextRound()) {
        state.SkipWithError("the battle did not come back to the spin button");
        return;
    }
    RenderSystem render(game.GetRuntime(), game.Renderer());
    BusyLoop(state, game, render);
}

void BM_BattleSteadyFrame(benchmark::State& state) {
    BattleGame game(state, static_cast<int>(state.range(0)));
    if (!game.Ready()) return;
    // The battle itself rests (it waits for the spin button): what runs is the screen's motion.
    if (!game.WaitForTheNextRound()) {
        state.SkipWithError("the battle did not come back to the spin button");
        return;
    }
    RenderSystem render(game.GetRuntime(), game.Renderer());
    const std::vector<RuneMono*> cells = Cells();
    if (CameraShake* shake = Shaker()) shake->ShakeOnce(kShakeMagnitude, kShakeRoughness, 0.1f, 1000.0f);
    if (!cells.empty()) cells.front()->OnLottoJumpAnim(0.2f, true);
    Volley(cells);
    Hit(4321);
    game.WarmUp();
    const long long before = bench::allocations.load();
    for (auto _ : state) MeasuredFrame(state, game);
    Report(state, render.LastList(), bench::allocations.load() - before, game.Renderer());
}

BENCHMARK(BM_BattleBusyFrame)->Arg(540)->Arg(1080)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleScreenEffects)->Arg(1080)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleSteadyFrame)->Arg(1080)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
