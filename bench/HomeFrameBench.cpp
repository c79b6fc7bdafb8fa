// One frame of the real home screen: the game booted as the screenshot run boots it (shipped
// templates, generated art, fixed seed, a temporary profile), past the splash advertisement, then
// measured frame by frame — the frame loop's update (the hero's idle animation keeps one graphic
// moving), the mesh rebuild, and the draw list built from the scene and submitted to the software
// renderer offscreen. Reports triangles, batches and allocations per frame.
//   BM_HomeFrame/540     the default window (540 × 960)
//   BM_HomeFrame/1080    the full canvas (1080 × 1920), as the screenshot run draws it
//   BM_HomeUpdate        the same frame without a renderer: update and layout only
//   BM_HomeDrawListBuild only the draw-list build of the home screen

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "AllocationCounter.h"
#include "app/GameHost.h"
#include "app/LaunchOptions.h"
#include "app/window/PlatformServices.h"
#include "engine/assets/Assets.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontLibrary.h"
#include "framework/scene/SceneMagr.h"
#include "framework/ui/UIManager.h"

namespace {

using namespace engine;

constexpr int kBootFrameLimit = 1200;
// The simulated splash advertisement stays this long after the home screen appears.
constexpr int kSplashAdFrames = 210;
// Fixed, so each measurement boots the game once.
constexpr int kFrames = 600;

bool HomeShowing() {
    Node* home = Orvel::UIFramework::UIManager::Ins().UIRoot().Find("HomeMainUIView");
    return home && home->ActiveInHierarchy() && SceneMagr::Ins() && !SceneMagr::Ins()->loading;
}

// The booted game; members are destroyed in reverse order, the game before its services.
class HomeGame {
public:
    HomeGame(benchmark::State& state, int width) {
        _profile = std::filesystem::temp_directory_path() /
                   ("rr-home-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        LaunchOptions options;
        options.profileDir = _profile;
        options.seed = 1;
        std::string error;
        if (width > 0) _renderer = SdlRenderer::Offscreen(width, width * 16 / 9, error);
        if (width > 0 && !_renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        _services = std::make_unique<PlatformServices>(false);
        FontLibrary::SetRasterScale(_renderer ? _renderer->Viewport().Scale() : 1.0f);
        _host = GameHost::Open(options, error);
        if (!_host) {
            state.SkipWithError(error.c_str());
            return;
        }
        _host->StartGame();
        int frame = 0;
        for (; frame < kBootFrameLimit && !HomeShowing(); ++frame) Step();
        if (!HomeShowing()) {
            state.SkipWithError("the home screen did not come up");
            return;
        }
        for (int i = 0; i < kSplashAdFrames; ++i) Step();
        _ready = true;
    }

    ~HomeGame() {
        _host.reset();
        _services.reset();
        _renderer.reset();
        std::error_code ec;
        std::filesystem::remove_all(_profile, ec);
    }

    HomeGame(const HomeGame&) = delete;
    HomeGame& operator=(const HomeGame&) = delete;

    bool Ready() const { return _ready; }
    Runtime& GetRuntime() { return _host->Runtime(); }
    SdlRenderer* Renderer() { return _renderer.get(); }

private:
    void Step() {
        Assets::WaitUntilWorkerIdle();
        _host->Runtime().StepHeadless();
    }

    std::filesystem::path _profile;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<PlatformServices> _services;
    std::unique_ptr<GameHost> _host;
    bool _ready = false;
};

void ReportFrame(benchmark::State& state, const DrawList& list, long long allocations) {
    state.counters["triangles"] = static_cast<double>(list.Indices().size() / 3);
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_HomeFrame(benchmark::State& state) {
    HomeGame game(state, static_cast<int>(state.range(0)));
    if (!game.Ready()) return;
    RenderSystem render(game.GetRuntime(), *game.Renderer());
    game.GetRuntime().StepHeadless(3);
    const long long before = bench::allocations.load();
    for (auto _ : state) game.GetRuntime().StepHeadless();
    ReportFrame(state, render.LastList(), bench::allocations.load() - before);
}

void BM_HomeUpdate(benchmark::State& state) {
    HomeGame game(state, 0);
    if (!game.Ready()) return;
    const long long before = bench::allocations.load();
    for (auto _ : state) game.GetRuntime().StepHeadless();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_HomeDrawListBuild(benchmark::State& state) {
    HomeGame game(state, 0);
    if (!game.Ready()) return;
    DrawListBuilder builder;
    DrawList list;
    builder.Build(game.GetRuntime(), list);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        builder.Build(game.GetRuntime(), list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    ReportFrame(state, list, bench::allocations.load() - before);
}

BENCHMARK(BM_HomeFrame)->Arg(540)->Arg(1080)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeDrawListBuild)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
