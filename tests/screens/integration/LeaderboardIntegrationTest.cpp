// The leaderboard in the booted game, driven the way a player drives it: the home screen's
// button opens it and the back key only closes it; opened after a battle, the back key and the
// home button return to the home scene and the restart button starts a battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive/SettingData.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameLauncher.h"
#include "framework/scene/SceneInfo.h"
#include "framework/scene/SceneMagr.h"
#include "framework/scene/ScenePrefabMag.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/LeaderboardUIContent.h"
#include "screens/leaderboard/LeaderboardTestKit.h"
#include "services/ad/ADManager.h"

namespace ranktest {
namespace {

using Orvel::UIFramework::UIManager;

// Boots the game against the in-process rank server and checks where the leaderboard leads when it
// is left. One test opens it with the home screen's button, the other pushes it in its
// after-battle form without playing a battle. The exits are judged by LoadingScene, which has to
// be read straight after the action because it names a scene only while a load is running.
class LeaderboardIntegrationTest : public LeaderboardTest {
protected:
    // The ranking is filled before the boot: AddPlayers(5, 40) gives scores 39 down to 35. A
    // failed assertion here keeps the test body from running, so both tests can count on a loaded
    // home screen.
    void SetUp() override {
        LeaderboardTest::SetUp();
        server.AddPlayers(5, 40);
        managers->AddComponent<SoundMagr>();
        GameLauncher::Boot({}, *managers);
        ASSERT_TRUE(Until([] { return ActiveAt("HomeMainUIView") && !SceneMagr::Ins()->loading; }, 1200));
        Seconds(3.5f);  // the simulated splash advertisement has gone
    }
    // Queues press and release at the centre of the node's rectangle before running frames, so the
    // tap goes through the event system. A missing node fails the test but returns only from this
    // helper.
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
    void OpenAfterBattle() {
        UIManager::Push(std::make_shared<LeaderboardUIContent>(true));
        AnswerRequests();
        Seconds(0.5f);
        ASSERT_TRUE(ActiveAt("LeaderboardDialogView/Panel/Bottom"));
    }
    // Empty means that no load is running or no scene context is set, so comparing with "" checks
    // that nothing was started.
    static std::string LoadingScene() {
        SceneMagr* scenes = SceneMagr::Ins();
        return scenes && scenes->loading && scenes->curSceneContext ? scenes->curSceneContext->sceneName() : "";
    }
};

TEST_F(LeaderboardIntegrationTest, TheHomeButtonOpensTheRankingAndBackOnlyClosesIt) {
    Tap("HomeMainUIView/Bottom/LeaderboardButton");
    ASSERT_TRUE(IsOpen<LeaderboardUIContent>());
    AnswerRequests();
    EXPECT_EQ(server.queries, 1);
    Seconds(0.5f);
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(LoadingScene(), "");
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen<LeaderboardUIContent>());
    EXPECT_TRUE(ActiveAt("HomeMainUIView"));
}

TEST_F(LeaderboardIntegrationTest, AfterABattleBackAndHomeReturnHomeAndRestartStartsABattle) {
    OpenAfterBattle();
    EXPECT_TRUE(UIManager::OnDeviceClickBack());
    EXPECT_EQ(LoadingScene(), "Home Scene");
    // Let this load end first, or LoadingScene could still report it when the next exit is
    // checked.
    ASSERT_TRUE(Until([] { return !SceneMagr::Ins()->loading; }, 1200));
    EXPECT_FALSE(IsOpen<LeaderboardUIContent>());

    Seconds(0.5f);
    OpenAfterBattle();
    ASSERT_TRUE(Press("LeaderboardDialogView/Panel/Bottom/HomeButton"));
    EXPECT_EQ(LoadingScene(), "Home Scene");
    ASSERT_TRUE(Until([] { return !SceneMagr::Ins()->loading; }, 1200));

    Seconds(0.5f);
    OpenAfterBattle();
    ASSERT_TRUE(Press("LeaderboardDialogView/Panel/Bottom/RestartButton"));
    EXPECT_EQ(LoadingScene(), "Battle Scene");
    EXPECT_FALSE(IsOpen<LeaderboardUIContent>());
}

}  // namespace
}  // namespace ranktest
