// `runereel --screenshot FILE --scene battle --spins N --seed S`: the battle screen after N spins
// of the built-in player, the same picture on every run with that seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "integration/RunereelProcess.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProcessResult Shoot(const fs::path& folder, const std::string& name, const std::string& extra = "") {
    const fs::path profile = folder / (name + "-profile");
    return RunRunereel("--screenshot " + ShellQuote((folder / (name + ".png")).string()) + " --scene battle --seed 4 --frames 60 --profile " +
                       ShellQuote(profile.string()) + " " + extra);
}

TEST(BattleScreenshotCommand, TheSameSeedAndSpinsGiveTheSamePicture) {
    TempDirectory folder("battle-shot");
    const ProcessResult first = Shoot(folder.Path(), "first", "--spins 3");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const ProcessResult second = Shoot(folder.Path(), "second", "--spins 3");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const ProcessResult other = Shoot(folder.Path(), "other", "--spins 0");
    ASSERT_EQ(other.exitCode, 0) << other.output;
    EXPECT_NE(first.output.find("1080x1920"), std::string::npos) << first.output;
    const std::string picture = Bytes(folder.Path() / "first.png");
    EXPECT_FALSE(picture.empty());
    EXPECT_EQ(picture, Bytes(folder.Path() / "second.png"));
    EXPECT_NE(picture, Bytes(folder.Path() / "other.png")) << "three spins later the screen has moved on";
}

// A fresh profile plays the tutorial first; the given rune is placed once it lets the player,
// and the counted spins come after it.
TEST(BattleScreenshotCommand, AGivenRuneOnAFreshProfileIsPlacedAfterTheTutorial) {
    TempDirectory folder("battle-shot");
    const ProcessResult shot = Shoot(folder.Path(), "pistol", "--rune 1209 --spins 3 --wait-for UI_Pistol");
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    EXPECT_FALSE(Bytes(folder.Path() / "pistol.png").empty());
}

}  // namespace
