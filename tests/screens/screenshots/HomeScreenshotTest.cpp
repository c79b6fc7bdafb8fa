// The home screen and the dialogs over it, compared with checked-in pictures (see
// HomeScreenFixture.h for how the game is booted and drawn). These are the pictures of a build
// without the debug console's open button; the console has pictures of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/LanguageMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/CommonYesNoUIContent.h"
#include "screens/screenshots/HomeScreenFixture.h"

namespace gametest {
namespace {

using HomeScreenshotTest = HomeScreenFixture;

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
