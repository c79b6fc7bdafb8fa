#pragma once
// The fixture of the screenshot tests over the home screen: the game booted as the executable
// boots it (GameHost) and drawn by the software renderer. The boot is the deterministic one of the
// screenshot run: a fixed seed, fixed 1/60 s frames, asynchronous loads finished before the next
// frame. Each picture is taken with the entry clips over and the hero's idle bob at the rest point
// of its loop, where one frame more or less moves it by a hundredth of a pixel.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "screens/GuideProfile.h"
#include "screens/HostedGame.h"
#include "screens/screenshots/ScreenCapture.h"

namespace gametest {

// Blending rounds the same on every run of the software renderer; the tolerance absorbs a
// change of glyph rasteriser or image decoder by a step or two, never a moved or missing element.
constexpr engine::ImageTolerance kTolerance{4, 0.001};
constexpr float kHeroRestY = 110.0f;
constexpr float kDialogEntrySeconds = 0.5f;

class HomeScreenFixture : public HostedGameTest {
protected:
    // Whether the build shows the debug console's open button (the profile's config.json says).
    virtual bool DebugConsoleButton() const { return false; }

    void SetUp() override {
        HostedGameTest::SetUp();
        std::ofstream(*options.profileDir / "config.json") << "{\"debugConsole\": " << (DebugConsoleButton() ? "true" : "false") << "}";
    }

    // Boots to the home screen, past the splash advertisement, and stops with the hero at rest;
    // `beforeStart` runs once the game is open, before the launcher starts (the profile is there).
    void BootToRestingHome(const std::function<void()>& beforeStart = {}) {
        ASSERT_TRUE(Open());
        // A returning player: the tutorial's switches would change the offers pictured here.
        MarkGuideFlowsFinished();
        if (beforeStart) beforeStart();
        Start();
        ASSERT_TRUE(Until([this] { return HomeShown(); }, 60 * 30));
        engine::Node* hero = UiNode("HomeMainUIView/Hero");
        ASSERT_NE(hero, nullptr);
        // Off the rest point first, so the wait below ends at the loop's turn, not where it is now.
        ASSERT_TRUE(Until([hero] { return hero->Rect().AnchoredPosition().y > kHeroRestY + 1; }, 240));
        ASSERT_TRUE(Until([hero] { return hero->Rect().AnchoredPosition().y < kHeroRestY + 0.05f; }, 240));
    }

    // Start-up also prepares the battle screen's view in the background; a failure there is that
    // screen's and shows in none of these pictures.
    void ExpectNoErrorsOfTheseScreens() const { EXPECT_TRUE(Errors("BattleMainUIView").empty()); }

    engine::RgbaImage Capture() {
        engine::Assets::WaitUntilWorkerIdle();
        std::string error;
        engine::RgbaImage picture = CaptureFrame(Runtime(), error);
        EXPECT_FALSE(picture.Empty()) << error;
        return picture;
    }
};

}  // namespace gametest
