// The debug console under a flood of output: the game booted to the home screen as the screenshot
// run boots it (shipped templates, generated art, fixed seed, a temporary profile), the console
// window open on its default pane (40 lines kept), then per measured frame 10,000 lines and one
// frame of the loop (update, the pane's text rebuilt once, layout, mesh rebuild; no renderer).
//   BM_ConsoleIdleFrame      the same frame without output: the baseline
//   BM_ConsoleFloodFrame     10,000 DebugConsole::Print lines to the shown pane, then the frame
//   BM_ConsoleHiddenFlood    the same lines to a tag that is not shown (no text layout at all)
//   BM_ConsoleLogMirrorFlood 10,000 platform log messages, copied in by the log mirror at the
//                            next frame onto the shown "Engine.Log" pane
//   BM_ConsoleLogMirrorFrame the same, but only the frame that copies them in is timed (the
//                            messages are written with the timer paused)
//   BM_PlatformLogFlood      the same messages with the mirror switched off: what the platform
//                            log itself costs (its file sink), to subtract from the flood above
// CPU time per iteration is the frame's cost; lines/s is counted over the lines written.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameHost.h"
#include "app/LaunchOptions.h"
#include "app/window/PlatformServices.h"
#include "debug/DebugConsole.h"
#include "debug/DebugConsoleWindow.h"
#include "debug/DebugOutputTagCtrl.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "framework/common/LogMirror.h"
#include "framework/common/Logger.h"
#include "framework/scene/SceneMagr.h"
#include "framework/ui/UIManager.h"

namespace {

using namespace engine;

constexpr int kBootFrameLimit = 1200;
constexpr int kSettleFrames = 240;
constexpr int kLinesPerFrame = 10000;
constexpr int kFrames = 200;

bool HomeShowing() {
    Node* home = Orvel::UIFramework::UIManager::Ins().UIRoot().Find("HomeMainUIView");
    return home && home->ActiveInHierarchy() && SceneMagr::Ins() && !SceneMagr::Ins()->loading;
}

// Lines shaped like the battle's traces, each one different so that none collapse.
std::vector<std::string> FloodLines() {
    std::vector<std::string> lines;
    lines.reserve(kLinesPerFrame);
    for (int i = 0; i < kLinesPerFrame; ++i)
        lines.push_back("Form State: RoleAttack\n\t\t\tToState: RoleRoundEnd 伤害 " + std::to_string(i * 7919));
    return lines;
}

// The booted game with the console open; members are destroyed in reverse order, the game before
// its services.
class ConsoleGame {
public:
    explicit ConsoleGame(benchmark::State& state) {
        _profile = std::filesystem::temp_directory_path() /
                   ("rr-console-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        LaunchOptions options;
        options.profileDir = _profile;
        options.seed = 1;
        Log::SetConsoleLevel(LogLevel::Exception);
        _services = std::make_unique<PlatformServices>(false);
        std::string error;
        _host = GameHost::Open(options, error);
        if (!_host) {
            state.SkipWithError(error.c_str());
            return;
        }
        _host->StartGame();
        for (int frame = 0; frame < kBootFrameLimit && !HomeShowing(); ++frame) Step();
        if (!HomeShowing() || !Orvel::DebugConsoleWindow::Open()) {
            state.SkipWithError("the home screen or the console did not come up");
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i) Step();
        _ready = true;
    }

    ~ConsoleGame() {
        _host.reset();
        _services.reset();
        Log::SetConsoleLevel(LogLevel::Info);
        std::error_code ec;
        std::filesystem::remove_all(_profile, ec);
    }

    ConsoleGame(const ConsoleGame&) = delete;
    ConsoleGame& operator=(const ConsoleGame&) = delete;

    bool Ready() const { return _ready; }
    void Step() {
        Assets::WaitUntilWorkerIdle();
        _host->Runtime().StepHeadless();
    }

private:
    std::filesystem::path _profile;
    std::unique_ptr<PlatformServices> _services;
    std::unique_ptr<GameHost> _host;
    bool _ready = false;
};

void BM_ConsoleIdleFrame(benchmark::State& state) {
    ConsoleGame game(state);
    if (!game.Ready()) return;
    for (auto _ : state) game.Step();
}

void BM_ConsoleFloodFrame(benchmark::State& state) {
    ConsoleGame game(state);
    if (!game.Ready()) return;
    const std::vector<std::string> lines = FloodLines();
    for (auto _ : state) {
        for (const std::string& line : lines) DebugConsole::Print(line);
        game.Step();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerFrame, benchmark::Counter::kIsRate);
}

void BM_ConsoleHiddenFlood(benchmark::State& state) {
    ConsoleGame game(state);
    if (!game.Ready()) return;
    const std::vector<std::string> lines = FloodLines();
    for (auto _ : state) {
        for (const std::string& line : lines) DebugConsole::Print("Damage", line);
        game.Step();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerFrame, benchmark::Counter::kIsRate);
}

void BM_ConsoleLogMirrorFlood(benchmark::State& state) {
    ConsoleGame game(state);
    if (!game.Ready()) return;
    Logger::Log("first");
    game.Step();
    Orvel::DebugConsoleWindow::Ins()->TagCtrl()->ShowTag("Engine.Log");
    const std::vector<std::string> lines = FloodLines();
    for (auto _ : state) {
        for (const std::string& line : lines) Logger::Log(line);
        game.Step();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerFrame, benchmark::Counter::kIsRate);
}

void BM_ConsoleLogMirrorFrame(benchmark::State& state) {
    ConsoleGame game(state);
    if (!game.Ready()) return;
    Logger::Log("first");
    game.Step();
    Orvel::DebugConsoleWindow::Ins()->TagCtrl()->ShowTag("Engine.Log");
    const std::vector<std::string> lines = FloodLines();
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& line : lines) Logger::Log(line);
        state.ResumeTiming();
        game.Step();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerFrame, benchmark::Counter::kIsRate);
}

void BM_PlatformLogFlood(benchmark::State& state) {
    ConsoleGame game(state);
    if (!game.Ready()) return;
    Orvel::DebugConsoleWindow::Ins()->GetNode().GetComponent<LogMirror>()->SetEnabled(false);
    const std::vector<std::string> lines = FloodLines();
    for (auto _ : state) {
        for (const std::string& line : lines) Logger::Log(line);
        game.Step();
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinesPerFrame, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ConsoleIdleFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleFloodFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleHiddenFlood)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleLogMirrorFlood)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleLogMirrorFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlatformLogFlood)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
