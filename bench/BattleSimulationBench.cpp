// Whole simulated battles with the shipped content: the built-in player against the battle core
// in the game booted by GameHost, as `runereel --simulate` plays them — once stepping every
// 1/60 s frame, once with the clock jumping over idle frames (what the simulator does). Reported
// as spins per second of wall time, frames per second and frames run per spin. The profile lives
// in /dev/shm when it exists: the battle save is written durably at every role round and would
// otherwise time the disk.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/GameHost.h"
#include "app/simulator/BattleSimulator.h"
#include "app/simulator/SimulationEnvironment.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace {

std::filesystem::path ProfileFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    return base / ("runereel-bench-" + std::to_string(::getpid()));
}

// Counts the frames that run (Step), not the ones passed over.
class FrameCounter {
public:
    explicit FrameCounter(engine::Runtime& runtime)
        : _runtime(runtime), _token(runtime.AddSystem(engine::FramePhase::Input, [this] { ++_frames; }, Idle())) {}
    ~FrameCounter() { _runtime.RemoveSystem(_token); }
    std::int64_t Frames() const { return _frames; }

private:
    static engine::Runtime::SystemSchedule Idle() {
        return {[](const engine::IdleSteps&, int) { return engine::kNeverDue; }, nullptr};
    }

    engine::Runtime& _runtime;
    int _token;
    std::int64_t _frames = 0;
};

void BM_WholeBattle(benchmark::State& state) {
    const bool jumps = state.range(0) != 0;
    const std::filesystem::path profile = ProfileFolder();
    LaunchOptions options;
    options.mode = LaunchMode::Simulate;
    options.profileDir = profile;
    options.seed = 1;
    std::string error;
    {
        std::unique_ptr<GameHost> host = GameHost::Open(options, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        engine::Log::SetFile("");
        engine::Runtime& runtime = host->Runtime();
        runtime.SetFramesDrawn(false);
        runtime.SetJumpsIdleFrames(jumps);
        SimulationEnvironment environment(runtime);
        FrameCounter counter(runtime);
        std::ostringstream sink;
        BattleSimulator simulator(environment, sink);
        std::int64_t spins = 0;
        std::int64_t gameFrames = 0;
        int battle = 0;
        for (auto _ : state) {
            const int frameBefore = engine::Time::FrameCount();
            BattleSimulator::BattleResult result = simulator.PlayBattle(++battle, false, std::nullopt);
            spins += result.spins;
            gameFrames += engine::Time::FrameCount() - frameBefore;
            benchmark::DoNotOptimize(result.passCount);
        }
        state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
        state.counters["gameFrames/spin"] = benchmark::Counter(static_cast<double>(gameFrames) / static_cast<double>(spins));
        state.counters["framesRun/spin"] = benchmark::Counter(static_cast<double>(counter.Frames()) / static_cast<double>(spins));
    }
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
}

}  // namespace

BENCHMARK(BM_WholeBattle)->ArgName("jumps")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
