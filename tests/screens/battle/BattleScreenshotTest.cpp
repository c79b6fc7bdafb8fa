// The battle screen in the middle of a spin, booted and played exactly as
// `runereel --screenshot FILE --scene battle --spins 4 --seed 5 --frames 190` plays it (the offers
// answered as BattleScreenBoot says), drawn by the software
// renderer and compared with checked-in pictures, in Chinese and in English. The picture is
// taken while the third pick of the fourth spin is being drawn.

#include <gtest/gtest.h>

#include <string>

#include "app/ScreenshotScript.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/assets/Assets.h"
#include "screens/battle/BattleScreenBoot.h"
#include "screens/rune/RuneMono.h"
#include "screens/rune/RuneMonoPlatform.h"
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

class BattleScreenshotPlanTest : public battletest::BattleScreenBoot {
protected:
    bool Play(const ScreenshotScript::BattlePlan& plan, std::string& error) {
        Open("zh", 11);
        if (HasFatalFailure()) return false;
        Host().StartGame();
        return ScreenshotScript::PlayBattle(Host().Runtime(), plan, error);
    }
};

// `--rune 1209 --wait-for UI_Pistol --spins 3`: the pistol is placed before the first spin and
// the play stops in the frame its first bullet leaves the cell.
TEST_F(BattleScreenshotPlanTest, AGivenRuneIsPlacedAndThePlayStopsWithItsShotInFlight) {
    ScreenshotScript::BattlePlan plan;
    plan.spins = 3;
    plan.runes = {1209};
    plan.waitFor = "UI_Pistol";
    std::string error;
    ASSERT_TRUE(Play(plan, error)) << error;
    const BaseRune* pistol = nullptr;
    for (const auto& rune : RunePlatform::Current()->OwnedRune()) {
        if (rune->ConfId() == 1209) pistol = rune.get();
    }
    ASSERT_NE(pistol, nullptr);
    const engine::Node* bullet = RuneMonoPlatform::Current()->Item(pistol->Pos())->GetNode().Find("UI_Pistol");
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->ActiveInHierarchy());
}

TEST_F(BattleScreenshotPlanTest, AnUnknownRuneIsNamed) {
    ScreenshotScript::BattlePlan unknown;
    unknown.runes = {9999};
    std::string error;
    EXPECT_FALSE(Play(unknown, error));
    EXPECT_EQ(error, "--rune: no rune with id 9999");
}

TEST_F(BattleScreenshotPlanTest, AVisualThatNeverShowsIsNamed) {
    ScreenshotScript::BattlePlan plan;
    plan.spins = 1;
    plan.waitFor = "UI_Nothing";
    std::string error;
    EXPECT_FALSE(Play(plan, error));
    EXPECT_EQ(error, "--wait-for UI_Nothing: not shown within 1 spins");
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleScreenshotTest, ::testing::Values("zh", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
