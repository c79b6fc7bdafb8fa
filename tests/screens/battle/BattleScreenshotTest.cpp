// The battle screen in the middle of a spin, booted and played exactly as
// `runereel --screenshot FILE --scene battle --spins 4 --seed 5 --frames 190` plays it (the offers
// answered as BattleScreenBoot says), drawn by the software
// renderer and compared with checked-in pictures, in Chinese and in English. The picture is
// taken while the third pick of the fourth spin is being drawn.

#include <gtest/gtest.h>

#include <string>

#include "app/ScreenshotScript.h"
#include "engine/assets/Assets.h"
#include "screens/battle/BattleScreenBoot.h"
#include "screens/screenshots/ScreenCapture.h"

namespace {

// Blending rounds the same on every run of the software renderer; the tolerance absorbs a
// change of glyph rasteriser or image decoder by a step or two, never a moved or missing element.
constexpr engine::ImageTolerance kTolerance{4, 0.001};
constexpr int kSpins = 4;
constexpr std::uint64_t kSeed = 5;
// Frames after the last spin press: two picks are in their slots, the third light jumps.
constexpr int kMidSpinFrames = 190;

class BattleScreenshotTest : public battletest::BattleScreenBoot,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(BattleScreenshotTest, TheBattleScreenMidSpin) {
    const std::string language = GetParam();
    Open(language, kSeed);
    ASSERT_FALSE(HasFatalFailure());
    Host().StartGame();
    std::string error;
    ASSERT_TRUE(ScreenshotScript::PlayBattle(Host().Runtime(), kSpins, error)) << error;
    Frames(kMidSpinFrames - 1);
    engine::Assets::WaitUntilWorkerIdle();
    const engine::RgbaImage picture = gametest::CaptureFrame(Host().Runtime(), error);
    ASSERT_FALSE(picture.Empty()) << error;
    EXPECT_TRUE(gametest::MatchesScreenReference(picture, "battle-mid-spin-" + language, kTolerance));
    EXPECT_EQ(log.Errors(), 0) << log.OfLevel(engine::LogLevel::Error).front().text;
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleScreenshotTest, ::testing::Values("zh", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
