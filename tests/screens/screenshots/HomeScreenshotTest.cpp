// The home screen and the dialogs over it, booted as the application boots (GameHost) and drawn
// by the software renderer, compared with checked-in pictures. The boot is the deterministic one
// of the screenshot run: a fixed seed, fixed 1/60 s frames, asynchronous loads finished before
// the next frame. Each picture is taken with the entry clips over and the hero's idle bob at the
// rest point of its loop, where one frame more or less moves it by a hundredth of a pixel.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/LanguageMagr.h"
#include "engine/assets/Assets.h"
#include "framework/ui/UIManager.h"
#include "screens/HostedGame.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/screenshots/ScreenCapture.h"

namespace gametest {
namespace {

// Blending rounds the same on every run of the software renderer; the tolerance absorbs a
// change of glyph rasteriser or image decoder by a step or two, never a moved or missing element.
constexpr engine::ImageTolerance kTolerance{4, 0.001};
constexpr float kHeroRestY = 110.0f;
constexpr float kDialogEntrySeconds = 0.5f;

class HomeScreenshotTest : public HostedGameTest {
protected:
    // Boots to the home screen, past the splash advertisement, and stops with the hero at rest.
    void BootToRestingHome() {
        ASSERT_TRUE(BootToHome());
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

TEST_F(HomeScreenshotTest, TheHomeScreenAfterStartUp) {
    BootToRestingHome();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(MatchesScreenReference(Capture(), "home", kTolerance));
    ExpectNoErrorsOfTheseScreens();
}

TEST_F(HomeScreenshotTest, TheSettingsDialogOpenedByTheHomeSettingsButton) {
    BootToRestingHome();
    ASSERT_FALSE(HasFatalFailure());
    Tap("HomeMainUIView/Top/SettingButton");
    ASSERT_TRUE(ActiveAt("SettingDialogView"));
    Seconds(kDialogEntrySeconds);
    EXPECT_TRUE(MatchesScreenReference(Capture(), "settings", kTolerance));
    ExpectNoErrorsOfTheseScreens();
}

TEST_F(HomeScreenshotTest, AYesNoQuestionWithAVideoAnswerOverTheHomeScreen) {
    BootToRestingHome();
    ASSERT_FALSE(HasFatalFailure());
    // The battle's last-hit offer: a two-line question, a yes button with the video icon.
    ASSERT_NE(Orvel::UIFramework::UIManager::Push(
                  std::make_shared<CommonYesNoUIContent>(LanguageMagr::Id2Text(2000015), nullptr, 2000016, 1000003, true)),
              nullptr);
    Seconds(kDialogEntrySeconds);
    ASSERT_TRUE(ActiveAt("CommonYesNoDialogView/Panel/Buttons/YesButton/Content/Icon"));
    EXPECT_TRUE(MatchesScreenReference(Capture(), "yes-no", kTolerance));
    ExpectNoErrorsOfTheseScreens();
}

}  // namespace
}  // namespace gametest
