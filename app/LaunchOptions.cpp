#include "app/LaunchOptions.h"

#include <charconv>
#include <vector>

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool IsOption(std::string_view arg) { return arg.starts_with("--"); }

}  // namespace

std::string UsageText() {
    return "Usage: runereel [options]\n"
           "\n"
           "Plays Rune Reel (符文转轮).\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --profile DIR          keep the save, profile and settings in DIR\n"
           "  --seed N               seed the random source with N (repeatable runs)\n"
           "  --headless             run without a window\n"
           "  --frames N             with --headless or --screenshot: frames to run\n"
           "  --windowed             play in a window (the default)\n"
           "  --fullscreen           play full screen (F11 or Alt+Enter toggles)\n"
           "  --scale S              window size as a multiple of 540 × 960\n"
           "  --lang zh|en           language of the texts (default zh)\n"
           "  --check-content [DIR]  validate the content tables in DIR (default: the shipped ones)\n"
           "                         and list every error; exit code 1 when there are errors\n"
           "  --simulate N           play N whole battles with the built-in player, print JSON lines\n"
           "  --max-spins K          with --simulate: leave each battle after K spins (save kept)\n"
           "  --resume               with --simulate: first continue the battle saved in the profile\n"
           "  --screenshot FILE      render offscreen and write a PNG after --frames frames\n"
           "  --open NAME            with --screenshot: open a dialog from the home screen first\n"
           "                         (settings, leaderboard, debugconsole)\n";
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    LaunchOptions& options = parsed.options;
    auto fail = [&parsed](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size() || IsOption(args[i + 1])) return false;
            out = args[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--help" || arg == "-h") {
            options.mode = LaunchMode::Help;
        } else if (arg == "--version") {
            options.mode = LaunchMode::Version;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--profile") {
            if (!value(text) || text.empty()) return fail("--profile needs a folder");
            options.profileDir = std::filesystem::path(text);
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) return fail("--seed needs a whole number ≥ 0");
            options.seed = seed;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value(text) || !ParseNumber(text, frames) || frames < 0)
                return fail("--frames needs a whole number ≥ 0");
            options.frames = frames;
        } else if (arg == "--windowed") {
            options.fullscreen = false;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--scale") {
            float scale = 0;
            if (!value(text) || !ParseNumber(text, scale) || !(scale >= 0.25f && scale <= 4.0f))
                return fail("--scale needs a number from 0.25 to 4");
            options.windowScale = scale;
        } else if (arg == "--lang") {
            if (!value(text) || (text != "zh" && text != "en")) return fail("--lang needs zh or en");
            options.language = std::string(text);
        } else if (arg == "--simulate") {
            int battles = 0;
            if (!value(text) || !ParseNumber(text, battles) || battles < 1)
                return fail("--simulate needs a number of battles ≥ 1");
            options.mode = LaunchMode::Simulate;
            options.simulateBattles = battles;
        } else if (arg == "--max-spins") {
            int spins = 0;
            if (!value(text) || !ParseNumber(text, spins) || spins < 1)
                return fail("--max-spins needs a number of spins ≥ 1");
            options.maxSpins = spins;
        } else if (arg == "--resume") {
            options.resume = true;
        } else if (arg == "--screenshot") {
            if (!value(text) || text.empty()) return fail("--screenshot needs a file name");
            options.mode = LaunchMode::Screenshot;
            options.screenshotFile = std::filesystem::path(text);
        } else if (arg == "--open") {
            if (!value(text) || text.empty()) return fail("--open needs the name of a dialog");
            options.openDialog = std::string(text);
        } else if (arg == "--check-content") {
            options.mode = LaunchMode::CheckContent;
            if (value(text)) options.contentDir = std::filesystem::path(text);
        } else {
            return fail("unknown option: " + std::string(arg) + " (see --help)");
        }
    }
    if ((options.maxSpins || options.resume) && options.mode != LaunchMode::Simulate)
        return fail("--max-spins and --resume go with --simulate");
    if (!options.openDialog.empty() && options.mode != LaunchMode::Screenshot) return fail("--open goes with --screenshot");
    return parsed;
}
