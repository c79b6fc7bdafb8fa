/*
 * Turns the process arguments into one run of the program and its exit code. The arguments are
 * parsed in full before anything starts, then the chosen mode selects a single runner whose result
 * is returned. Usage errors give 2, while a content check gives 0 or 1.
 */
#include "app/CommandLine.h"

#include <iostream>
#include <vector>

#include "app/AssetLocations.h"
#include "app/HeadlessGame.h"
#include "app/LaunchOptions.h"
#include "app/Simulation.h"
#include "app/window/WindowedGame.h"
#include "config/ContentChecker.h"

namespace {

int CheckContentFolder(const std::filesystem::path& folder) {
    // The full list of errors is printed before the total, and one error is enough for exit code
    // 1.
    std::vector<ContentError> errors = CheckContent(folder);
    for (const ContentError& error : errors) std::cout << error.ToString() << '\n';
    if (errors.empty()) {
        std::cout << "content ok: " << folder.string() << '\n';
        return 0;
    }
    std::cout << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << folder.string() << '\n';
    return 1;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    // Skips the program name, so argc must be at least 1. The views point into argv and copy no
    // text.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "runereel: " << parsed.error << '\n';
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    switch (options.mode) {
        case LaunchMode::Help:
            std::cout << UsageText();
            return 0;
        case LaunchMode::Version:
            std::cout << "runereel " << RR_VERSION << '\n';
            return 0;
        case LaunchMode::CheckContent:
            return CheckContentFolder(options.contentDir.value_or(ShippedContentDir()));
        case LaunchMode::Simulate:
            return RunSimulation(options);
        case LaunchMode::Screenshot:
            return RunScreenshot(options);
        case LaunchMode::Play:
            return options.headless ? RunHeadlessGame(options) : RunWindowedGame(options);
    }
    return 0;
}
