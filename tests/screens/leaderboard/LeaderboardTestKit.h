#pragma once
// Set-up for the leaderboard screens' tests: the real screens (ScreenTest) with the web sender
// the launcher places beside the timer, the in-process leaderboard (FakeRankServer) behind the
// "embedded" address, and helpers to read what the dialogs show.

#include <memory>
#include <string>

#include "config/GameConfig.h"
#include "core/archive/PlayerData.h"
#include "engine/http/HttpClient.h"
#include "framework/ui/UIManager.h"
#include "screens/ScreenTestKit.h"
#include "screens/leaderboard/FakeRankServer.h"
#include "services/leaderboard/RankDataCache.h"
#include "services/web/MaskUIContent.h"
#include "services/web/WebHelper.h"

namespace ranktest {

class LeaderboardTest : public gametest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameConfig::SetIns(GameConfig{});
        managers->AddComponent<WebHelper>();
        engine::HttpClient::Of(Runtime()).SetEmbeddedHandler([this](const engine::HttpRequest& request) { return server.Handle(request); });
        PlayerData::Ins().SetUserId("me");
    }

    static bool MaskShown() {
        for (const auto& content : Orvel::UIFramework::UIManager::Ins().Stack()) {
            if (dynamic_cast<const MaskUIContent*>(content.get())) return true;
        }
        return false;
    }
    template <class T>
    static bool IsOpen() {
        for (const auto& content : Orvel::UIFramework::UIManager::Ins().Stack()) {
            if (dynamic_cast<const T*>(content.get()) && !content->popping) return true;
        }
        return false;
    }
    // Frames until no request runs (the embedded route answers in the next frame).
    void AnswerRequests() {
        ASSERT_TRUE(Until([] { return WebHelper::Ins()->InFlight() == 0; }, 30));
        Frames(2);  // the mask's pop and the dialogs' reactions settle
    }

    FakeRankServer server;
};

}  // namespace ranktest
