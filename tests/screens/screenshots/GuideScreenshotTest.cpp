// The tutorial's overlays on the real battle screen of a first battle (fresh profile, seed 1),
// drawn by the software renderer and compared with checked-in pictures: the welcome bubble, and
// the finger on the spin button lifted above the dimmed screen.

#include <gtest/gtest.h>

#include <string>

#include "core/archive/PPW.h"
#include "engine/assets/Assets.h"
#include "framework/ui/UIManager.h"
#include "screens/HostedGame.h"
#include "screens/screenshots/ScreenCapture.h"

namespace gametest {
namespace {

constexpr engine::ImageTolerance kTolerance{4, 0.001};
// Past an overlay's entrance and the guide's idle time.
constexpr float kSettled = 1.0f;

class GuideScreenshotTest : public HostedGameTest {
protected:
    static bool Shown(const char* contentClass) {
        return Orvel::UIFramework::UIManager::Ins().FindDisplayUIViewByClassName(contentClass) != nullptr;
    }
    ::testing::AssertionResult Matches(const std::string& name) {
        engine::Assets::WaitUntilWorkerIdle();
        std::string error;
        const engine::RgbaImage picture = CaptureFrame(Runtime(), error);
        if (picture.Empty()) return ::testing::AssertionFailure() << error;
        return MatchesScreenReference(picture, name, kTolerance);
    }
};

TEST_F(GuideScreenshotTest, TheWelcomeBubbleAndTheFingerOnTheSpinButton) {
    ASSERT_TRUE(Open());
    PPW::SetBool("Played_OpeningComic", true);
    Start();
    ASSERT_TRUE(Until([this] { return HomeShown(); }, 60 * 30));
    ASSERT_TRUE(Press("HomeMainUIView/Bottom/BattleButton"));

    ASSERT_TRUE(Until([] { return Shown("GuideTalkUIContent"); }, 60 * 20));
    Seconds(kSettled);
    EXPECT_TRUE(Matches("guide-talk"));

    Tap("GuideTalkBlockView/Mask");
    ASSERT_TRUE(Until([] { return Shown("GuidePictureUIContent"); }, 60));
    Seconds(kSettled);
    Tap("GuidePictureBlockView/Mask");
    ASSERT_TRUE(Until([] { return Shown("GuideButtonUIContent"); }, 60));
    Seconds(kSettled);
    EXPECT_TRUE(Matches("guide-button"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace gametest
