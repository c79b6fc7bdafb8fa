/*
 * Checks how command-line arguments become launch options. Each test passes a list of arguments
 * through Parse and looks at the result, which carries both the options and an error text that is
 * empty on success. Tests that expect success check the error first, so that a refused command
 * line shows its message before any option is compared.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the vector by value so that a test can write a braced list in the call; {} stands for a
// start without arguments.
ParsedCommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(LaunchOptions, NoArgumentsPlays) {
    ParsedCommandLine parsed = Parse({});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.mode, LaunchMode::Play);
    // The seed is optional, so "not given" stays distinct from a given seed of 0.
    EXPECT_FALSE(parsed.options.seed.has_value());
}

TEST(LaunchOptions, ReadsEveryOption) {
    ParsedCommandLine parsed = Parse({"--profile", "/tmp/p", "--seed", "42", "--headless", "--frames", "10"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.profileDir, std::filesystem::path("/tmp/p"));
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 10);
}

TEST(LaunchOptions, ABattleScreenshotNamesItsSceneAndSpins) {
    ParsedCommandLine parsed = Parse({"--screenshot", "b.png", "--scene", "battle", "--spins", "6", "--seed", "3"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.mode, LaunchMode::Screenshot);
    EXPECT_EQ(parsed.options.scene, "battle");
    EXPECT_EQ(parsed.options.spins, 6);
    EXPECT_FALSE(Parse({"--screenshot", "b.png", "--scene", "battle"}).options.spins.has_value()) << "no spins: the first round";

    // --rune may be repeated: the values collect in the order given, 1210 before 1120, and are not
    // sorted.
    ParsedCommandLine effect = Parse({"--screenshot", "b.png", "--scene", "battle", "--rune", "1210", "--rune", "1120",
                                      "--wait-for", "UI_Water"});
    ASSERT_TRUE(effect.error.empty()) << effect.error;
    EXPECT_EQ(effect.options.runes, (std::vector<int>{1210, 1120}));
    EXPECT_EQ(effect.options.waitFor, "UI_Water");
}

TEST(LaunchOptions, CheckContentFolderIsOptional) {
    EXPECT_FALSE(Parse({"--check-content"}).options.contentDir.has_value());
    // The token after --check-content counts as its folder only if it is not itself an option;
    // here --seed must not be swallowed as a folder name.
    EXPECT_FALSE(Parse({"--check-content", "--seed", "1"}).options.contentDir.has_value());
    ParsedCommandLine withDir = Parse({"--check-content", "some/dir"});
    EXPECT_EQ(withDir.options.mode, LaunchMode::CheckContent);
    EXPECT_EQ(withDir.options.contentDir, std::filesystem::path("some/dir"));
}

TEST(LaunchOptions, FaultyArgumentsAreNamed) {
    struct Case {
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    // Covers missing values, negative numbers, trailing characters (12x is refused although it
    // starts with digits), unknown options, and options that need or exclude another one.
    const Case cases[] = {
        {{"--seed"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--frames", "-1"}, "--frames"},
        {{"--profile"}, "--profile"},
        {{"--fly"}, "--fly"},
        {{"--screenshot", "a.png", "--scene", "home"}, "--scene"},
        {{"--scene", "battle"}, "--scene goes with --screenshot"},
        {{"--screenshot", "a.png", "--spins", "3"}, "--spins goes with --scene"},
        {{"--screenshot", "a.png", "--scene", "battle", "--spins", "-1"}, "--spins"},
        {{"--screenshot", "a.png", "--scene", "battle", "--open", "settings"}, "--open and --scene"},
        {{"--screenshot", "a.png", "--scene", "battle", "--rune", "x"}, "--rune"},
        {{"--screenshot", "a.png", "--rune", "1209"}, "--rune goes with --scene"},
        {{"--screenshot", "a.png", "--scene", "battle", "--wait-for"}, "--wait-for"},
        {{"--screenshot", "a.png", "--wait-for", "UI_Water"}, "--wait-for goes with --scene"},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = Parse(c.args);
        // Searches for a part of the message, so the wording around it may change. A case that
        // parses without an error fails too, since an empty text contains none of these parts.
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << parsed.error;
    }
}

}  // namespace
