#pragma once
// What the runereel command line asks for, parsed but not yet acted on.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class LaunchMode { Play, Help, Version, CheckContent, Simulate, Screenshot };

struct LaunchOptions {
    LaunchMode mode = LaunchMode::Play;
    // Folder of the persistent store and the user config file; the platform default when absent.
    std::optional<std::filesystem::path> profileDir;
    // Seed of the global random source; seeded from the OS when absent.
    std::optional<std::uint64_t> seed;
    bool headless = false;
    // Frames the headless loop runs before it stops; absent = until interrupted.
    std::optional<int> frames;
    // Content folder for --check-content; the shipped tables when absent.
    std::optional<std::filesystem::path> contentDir;

    // --simulate: battles to play with the built-in player.
    int simulateBattles = 0;
    // --max-spins: each simulated battle is left after this many spins, its save kept.
    std::optional<int> maxSpins;
    // --resume: the first simulated battle continues the profile's saved battle.
    bool resume = false;

    // --screenshot: the PNG to write after the frames have run offscreen.
    std::filesystem::path screenshotFile;
    // --open: the dialog opened from the home screen before the screenshot's frames run.
    std::string openDialog;
    // --scene: the scene the screenshot's frames run in ("battle": a battle started from home).
    std::string scene;
    // --spins: spins the built-in player makes in that battle before the frames run (default 0).
    std::optional<int> spins;
    // --rune: runes (record ids, in order) the player is given to place before its first spin.
    std::vector<int> runes;
    // --wait-for: the battle plays on until an effect visual of this name shows; the frames run
    // from there.
    std::string waitFor;

    // Window: scale of the 540 × 960 default size, and full screen.
    std::optional<float> windowScale;
    bool fullscreen = false;
    // Language of the player-visible texts: "zh" (default) or "en".
    std::string language = "zh";
};

struct ParsedCommandLine {
    LaunchOptions options;
    // Empty when the command line is valid; otherwise a message naming the faulty argument.
    std::string error;
};

// Parses the arguments after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// The --help text.
std::string UsageText();
