// The leaderboard dialogs over the home screen, booted as the application boots and drawn by the
// software renderer, compared with checked-in pictures. The ranking holds 150 players and the
// player is the 150th: the list shows the top rows and, below the hundredth, the player's own
// row; the bar under the list shows the player too.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive/SettingData.h"
#include "engine/assets/Assets.h"
#include "engine/random/Random.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameLauncher.h"
#include "framework/scene/SceneInfo.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/contents/LeaderboardVerifyNameUIContent.h"
#include "screens/leaderboard/LeaderBoardRecyclingListView.h"
#include "screens/leaderboard/LeaderboardDialogView.h"
#include "screens/leaderboard/LeaderboardTestKit.h"
#include "screens/screenshots/ScreenCapture.h"
#include "services/ad/ADManager.h"

namespace ranktest {
namespace {

using Orvel::UIFramework::UIManager;

constexpr engine::ImageTolerance kTolerance{4, 0.001};
constexpr float kDialogEntrySeconds = 0.5f;

class LeaderboardScreenshotTest : public LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        engine::Random::Seed(1);
        server.AddPlayers(149, 400);
        server.Put("me", "小符文", 12);
    }

    void BootToHome() {
        managers->AddComponent<SoundMagr>();
        GameLauncher::Boot({}, *managers);
        ASSERT_TRUE(Until([] { return ActiveAt("HomeMainUIView") && !SceneMagr::Ins()->loading; }, 1200));
        Seconds(3.5f);  // the simulated splash advertisement has gone
    }

    void Tap(const std::string& path) {
        engine::Node* node = UiNode(path);
        ASSERT_NE(node, nullptr) << path;
        engine::PointerInput input;
        input.position = node->Rect().WorldRect().center();
        input.kind = engine::PointerInput::Kind::Down;
        engine::EventSystem::Current()->QueuePointer(input);
        input.kind = engine::PointerInput::Kind::Up;
        engine::EventSystem::Current()->QueuePointer(input);
        Frames();
    }

    LeaderboardDialogView* Leaderboard() {
        return dynamic_cast<LeaderboardDialogView*>(UIManager::Ins().FindDisplayUIView<LeaderboardUIContent>());
    }

    void ExpectNoErrorsOfTheseScreens() const {
        for (const std::string& error : errors) EXPECT_NE(error.find("BattleMainUIView"), std::string::npos) << error;
    }

    engine::RgbaImage Capture() {
        engine::Assets::WaitUntilWorkerIdle();
        std::string error;
        engine::RgbaImage picture = gametest::CaptureFrame(Runtime(), error);
        EXPECT_FALSE(picture.Empty()) << error;
        return picture;
    }
};

TEST_F(LeaderboardScreenshotTest, TheLeaderboardOpenedByTheHomeButton) {
    BootToHome();
    ASSERT_FALSE(HasFatalFailure());
    Tap("HomeMainUIView/Bottom/LeaderboardButton");
    AnswerRequests();
    Seconds(kDialogEntrySeconds);
    LeaderboardDialogView* view = Leaderboard();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ShownRows().size(), 101u);
    EXPECT_EQ(view->ShownRows().back().rankId, 150);
    EXPECT_TRUE(gametest::MatchesScreenReference(Capture(), "leaderboard-top", kTolerance));

    // Scrolled to the end: the hundredth row with the player's own row below it.
    view->listView->ScrollToRow(100, LeaderBoardRecyclingListView::ScrollPosType::Bottom);
    Seconds(0.2f);
    ASSERT_NE(view->listView->GetRowItem(100), nullptr);
    EXPECT_TRUE(view->listView->GetRowItem(100)->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(gametest::MatchesScreenReference(Capture(), "leaderboard-end", kTolerance));
    ExpectNoErrorsOfTheseScreens();
}

TEST_F(LeaderboardScreenshotTest, TheNameDialogThenTheLeaderboardWithItsBottomButtons) {
    BootToHome();
    ASSERT_FALSE(HasFatalFailure());
    // As the battle's end opens them: the name dialog for a new best, then the leaderboard.
    UIManager::Push(std::make_shared<LeaderboardVerifyNameUIContent>(
        12, [](bool) { UIManager::Push(std::make_shared<LeaderboardUIContent>(true)); }));
    Seconds(kDialogEntrySeconds);
    EXPECT_TRUE(gametest::MatchesScreenReference(Capture(), "leaderboard-name", kTolerance));

    ASSERT_TRUE(Press("LeaderboardVerifyNameDialogView/Panel/CloseButton"));
    AnswerRequests();
    Seconds(kDialogEntrySeconds);
    ASSERT_NE(Leaderboard(), nullptr);
    EXPECT_TRUE(ActiveAt("LeaderboardDialogView/Panel/Bottom"));
    EXPECT_TRUE(gametest::MatchesScreenReference(Capture(), "leaderboard-after-battle", kTolerance));
    ExpectNoErrorsOfTheseScreens();
}

}  // namespace
}  // namespace ranktest
