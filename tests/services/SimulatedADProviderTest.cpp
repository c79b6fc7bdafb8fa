/*
 * Runs ADManager with the simulated provider and checks the overlays it puts into the running
 * game. Ads arrive and end by the clock, so each test moves time to just before and just after a
 * moment and looks for the overlay among the root nodes. The reward tests share ShowVideo, which
 * collects the reward flags in results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screens/ScreenTestKit.h"
#include "services/ad/ADManager.h"
#include "services/ad/SimulatedADProvider.h"
#include "services/ad/SimulatedAdOverlay.h"

namespace {

// The in-game stand-in for the advertising SDK, with its real overlay templates.
class SimulatedADProviderTest : public gametest::ScreenTest {
protected:
    static engine::Node* Overlay(const std::string& name) {
        for (engine::Node* root : engine::Runtime::Current()->Roots())
            if (root->Name() == name && !root->IsDestroyed()) return root;
        return nullptr;
    }
    // Loads a video (it is ready one second later) and shows it.
    void ShowVideo() {
        ADManager& ads = ADManager::Ins();
        ads.LoadRewardAd();
        ASSERT_FALSE(ads.IsRewardADLoaded());
        Seconds(1.1f);
        ASSERT_TRUE(ads.IsRewardADLoaded());
        ads.OnRewardVideoComplete.Attach([this](bool earned) { results.push_back(earned); });
        ads.ShowRewardAD();
        ASSERT_NE(Overlay("SimulatedRewardVideo"), nullptr) << (errors.empty() ? "" : errors.back());
    }

    std::vector<bool> results;
};

TEST_F(SimulatedADProviderTest, AVideoWatchedToTheEndEarnsTheReward) {
    ShowVideo();
    // 4.5 s and then 0.6 s more put the video's end, at about five seconds, between the checks.
    Seconds(4.5f);
    EXPECT_TRUE(results.empty());
    Seconds(0.6f);
    EXPECT_EQ(results, std::vector<bool>{true});
    Frames();
    EXPECT_EQ(Overlay("SimulatedRewardVideo"), nullptr);
    EXPECT_FALSE(ADManager::Ins().IsRewardADLoaded());
    Seconds(1.1f);
    EXPECT_TRUE(ADManager::Ins().IsRewardADLoaded());  // the next one is ready
}

TEST_F(SimulatedADProviderTest, AVideoClosedEarlyEarnsNothing) {
    ShowVideo();
    Seconds(1);
    engine::Node* close = Overlay("SimulatedRewardVideo")->Find("Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(results, std::vector<bool>{false});
    // Well past the video's full length, so a reward arriving late would show up as a second
    // result.
    Seconds(10);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(SimulatedADProviderTest, TheSplashArrivesShowsAndGoesByItself) {
    ADManager& ads = ADManager::Ins();
    ads.Init();
    int homeLoads = 0;
    ads.TryShowSplash([&] { ++homeLoads; });
    EXPECT_EQ(homeLoads, 0);
    Seconds(0.6f);
    EXPECT_EQ(homeLoads, 1);
    engine::Node* splash = Overlay("SimulatedSplashAd");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Find("Panel/Countdown")->GetComponent<engine::Text>()->GetText(), "跳过 3");
    // Just over the three seconds of the countdown.
    Seconds(3.1f);
    EXPECT_EQ(Overlay("SimulatedSplashAd"), nullptr);
}

}  // namespace
