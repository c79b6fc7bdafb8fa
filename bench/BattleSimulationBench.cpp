// Whole simulated battles with the shipped content: the built-in player against the battle core
// on the headless fixed-step loop, as `runereel --simulate` plays them. Reported as spins per
// second of wall time (and frames per second). The profile lives in /dev/shm when it exists: the
// battle save is written durably at every role round and would otherwise time the disk.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/AssetLocations.h"
#include "app/simulator/BattleSimulator.h"
#include "app/simulator/SimulationEnvironment.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/store/Prefs.h"

namespace {

std::filesystem::path ProfileFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    return base / ("runereel-bench-" + std::to_string(::getpid()));
}

void BM_WholeBattle(benchmark::State& state) {
    const std::filesystem::path profile = ProfileFolder();
    std::filesystem::create_directories(profile);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string error;
    if (!engine::Prefs::Open(profile / "prefs.sqlite", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Random::Seed(1);
    {
        std::unique_ptr<SimulationEnvironment> environment = SimulationEnvironment::Create(AssetRoots(), error);
        if (!environment) {
            state.SkipWithError(error.c_str());
        } else {
            std::ostringstream sink;
            BattleSimulator simulator(*environment, sink);
            std::int64_t spins = 0;
            std::int64_t frames = 0;
            int battle = 0;
            for (auto _ : state) {
                const int frameBefore = engine::Time::FrameCount();
                BattleSimulator::BattleResult result = simulator.PlayBattle(++battle, false, std::nullopt);
                spins += result.spins;
                frames += engine::Time::FrameCount() - frameBefore;
                benchmark::DoNotOptimize(result.passCount);
            }
            state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
            state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
            state.counters["spins/battle"] = benchmark::Counter(static_cast<double>(spins) / static_cast<double>(battle));
        }
    }
    engine::Prefs::Close();
    std::filesystem::remove_all(profile);
}

}  // namespace

BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(5);
