/*
 * Parses the program's arguments into launch options, or into an error text, and holds the usage
 * text. One pass walks the arguments from left to right, each option checking its own value and
 * storing it. Rules that tie options together are checked after the pass, so their order on the
 * command line does not matter. Parsing stops at the first error, and the caller must look at the
 * error before it uses the options, which may be half filled by then.
 */
#include "app/LaunchOptions.h"

#include <charconv>
#include <vector>

namespace {

// Accepts the text only if the whole of it is a number that fits T. "12" passes, while "12x" stops
// before the end, an empty text has no digits and a value too large for T sets an error code. A
// leading space or plus sign is refused as well, and so is a minus sign for the unsigned seed.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Only a double dash marks an option here, so a negative number such as "-5" can still be taken as
// a value and reach the range check of its option.
bool IsOption(std::string_view arg) { return arg.starts_with("--"); }

}  // namespace

// The parser does not read this text. An option that is added or changed there, or a new limit or
// default, has to be entered here by hand.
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
           "                         (settings, leaderboard, debugconsole)\n"
           "  --scene battle         with --screenshot: start a battle from the home screen first\n"
           "  --spins N              with --scene battle: let the built-in player spin N times first\n"
           "  --rune ID              with --scene battle: give the player rune ID to place before its\n"
           "                         first spin (repeatable: placed in the given order)\n"
           "  --wait-for NAME        with --scene battle: play on until the effect visual NAME shows\n"
           "                         (e.g. UI_Pistol, UI_Water, UI_Atomic bomb); --frames count from there\n";
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
    ParsedCommandLine parsed;
    LaunchOptions& options = parsed.options;
    // Returns a copy of the result with the error set, so that each check can report and leave in
    // one statement.
    auto fail = [&parsed](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Takes the next argument as the option's value and moves the index past it. At the end of
        // the list, or when another option follows, it returns false and leaves the index alone:
        // in "--seed --headless" the seed is reported as missing instead of "--headless" being
        // swallowed as its value.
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
            // An empty argument counts as a value for the helper, so it has to be refused
            // separately here.
            if (!value(text) || text.empty()) return fail("--profile needs a folder");
            options.profileDir = std::filesystem::path(text);
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            // The seed is parsed as an unsigned 64-bit number, which is why no check for a
            // negative value follows, unlike for the signed options.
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
            // The range is tested in negated form so that "nan", which parses as a float, is
            // refused too: each comparison with it is false. Both limits, 0.25 and 4, are allowed.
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
        } else if (arg == "--scene") {
            if (!value(text) || text != "battle") return fail("--scene needs the name of a scene (battle)");
            options.scene = std::string(text);
        } else if (arg == "--spins") {
            int spins = 0;
            if (!value(text) || !ParseNumber(text, spins) || spins < 0) return fail("--spins needs a whole number ≥ 0");
            options.spins = spins;
        } else if (arg == "--rune") {
            int id = 0;
            if (!value(text) || !ParseNumber(text, id) || id < 1) return fail("--rune needs a rune id ≥ 1");
            // Appends instead of replacing, so "--rune 3 --rune 5" keeps both ids in that order.
            options.runes.push_back(id);
        } else if (arg == "--wait-for") {
            if (!value(text) || text.empty()) return fail("--wait-for needs the name of an effect visual");
            options.waitFor = std::string(text);
        } else if (arg == "--check-content") {
            options.mode = LaunchMode::CheckContent;
            // The folder is optional. When none follows, contentDir stays unset and the caller
            // falls back to the shipped tables; a following option is left for the next turn of
            // the loop.
            if (value(text)) options.contentDir = std::filesystem::path(text);
        } else {
            return fail("unknown option: " + std::string(arg) + " (see --help)");
        }
    }
    // These checks wait until the mode is final, so "--resume --simulate 2" is as good as the
    // reverse order.
    if ((options.maxSpins || options.resume) && options.mode != LaunchMode::Simulate)
        return fail("--max-spins and --resume go with --simulate");
    if (!options.openDialog.empty() && options.mode != LaunchMode::Screenshot) return fail("--open goes with --screenshot");
    if (!options.scene.empty() && options.mode != LaunchMode::Screenshot) return fail("--scene goes with --screenshot");
    if (!options.scene.empty() && !options.openDialog.empty()) return fail("--open and --scene cannot be combined");
    // A scene has already been tied to --screenshot above, so requiring one here also ties
    // --spins, --rune and --wait-for to that mode. With --spins 3 alone, the message asks for the
    // scene.
    if (options.spins && options.scene.empty()) return fail("--spins goes with --scene battle");
    if (!options.runes.empty() && options.scene.empty()) return fail("--rune goes with --scene battle");
    if (!options.waitFor.empty() && options.scene.empty()) return fail("--wait-for goes with --scene battle");
    return parsed;
}
