#include "app/Simulation.h"

#include <iostream>
#include <optional>

#include "app/GameHost.h"
#include "app/simulator/BattleSimulator.h"
#include "app/simulator/SimulationEnvironment.h"
#include "config/ContentChecker.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "services/analytics/AppEventsAnalytics.h"

int RunSimulation(const LaunchOptions& options) { return RunSimulation(options, std::cout); }

int RunSimulation(const LaunchOptions& options, std::ostream& out) {
    std::string error;
    std::unique_ptr<GameHost> host = GameHost::Open(options, error);
    if (!host) {
        std::cerr << "runereel: " << error << '\n';
        return 1;
    }
    // Errors still reach the console (between the JSON lines, which readers pick by their "{").
    // The profile's log file is closed: it would take every battle trace of the debug console,
    // hundreds of megabytes for a long run.
    // Every battle would stall on faulty tables; the game refuses them the same way.
    if (std::optional<std::string> problem = ContentProblemBeforeBattle()) {
        std::cerr << "runereel: " << *problem << '\n';
        return 1;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetFile("");
    AppEventsAnalytics::OpenFileSink(host->ProfileDir(), RR_VERSION);
    int exitCode = 0;
    {
        // Nothing is drawn: animation curves need not be sampled onto nodes.
        host->Runtime().SetFramesDrawn(false);
        SimulationEnvironment environment(host->Runtime());
        BattleSimulator simulator(environment, out);
        SimulationOptions simulation;
        simulation.battles = options.simulateBattles;
        simulation.maxSpins = options.maxSpins;
        simulation.resume = options.resume;
        if (!simulator.Run(simulation)) exitCode = 1;
    }
    AppEventsAnalytics::CloseFileSink();
    return exitCode;
}
