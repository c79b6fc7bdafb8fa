/*
 * Drives the ADManager singleton through a scripted provider whose load callbacks are called by
 * the test itself, so each answer arrives at a chosen moment. The fixture hands the provider to
 * the manager and keeps a raw pointer to it. A test calls the manager, reads the request the
 * provider recorded, then fires the stored loaded, failed, end, verify or close callback and
 * checks the reaction. Frames and Seconds move time on where a time-out or a retry is involved, so
 * their order relative to the callbacks is part of each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/GameTestKit.h"
#include "services/ad/ADManager.h"
#include "services/ad/NoneADProvider.h"

namespace {

// A provider whose loads the test completes by hand.
class ScriptedProvider final : public IADProvider {
public:
    // Showing ends nothing by itself: the end callback is kept and may be fired more than once, as
    // when a download splash gets Clicked and later Closed.
    struct Splash final : ISplashAd {
        bool IsDownloadType() const override { return download; }
        void Show(std::function<void(SplashEndKind)> end) override {
            ++shown;
            onEnd = std::move(end);
        }
        void DestroyView() override { ++destroyed; }
        bool download = false;
        int shown = 0;
        int destroyed = 0;
        std::function<void(SplashEndKind)> onEnd;
    };
    struct Video final : IRewardVideoAd {
        void Show(std::function<void(bool)> verify, std::function<void()> close) override {
            ++shown;
            onVerify = std::move(verify);
            onClose = std::move(close);
        }
        int shown = 0;
        std::function<void(bool)> onVerify;
        std::function<void()> onClose;
    };

    std::string_view Name() const override { return "scripted"; }
    // Answers before it returns, so whatever the manager starts on success is already recorded
    // when ads().Init() comes back.
    void Init(const ADSdkConfig& c, std::function<void(bool, const std::string&)> done) override {
        config = c;
        done(true, "ok");
    }
    // Keeps the latest request and its callbacks; another load overwrites them, so a test always
    // answers the newest one.
    void LoadSplashAd(const SplashAdRequest& request, std::function<void(std::shared_ptr<ISplashAd>)> loaded,
                      FailCallback failed) override {
        splashRequest = request;
        splashLoaded = std::move(loaded);
        splashFailed = std::move(failed);
    }
    void LoadRewardVideoAd(const RewardAdRequest& request, std::function<void(std::shared_ptr<IRewardVideoAd>)> loaded,
                           FailCallback failed) override {
        ++rewardLoads;
        rewardRequest = request;
        rewardLoaded = std::move(loaded);
        rewardFailed = std::move(failed);
    }

    ADSdkConfig config;
    SplashAdRequest splashRequest;
    RewardAdRequest rewardRequest;
    std::function<void(std::shared_ptr<ISplashAd>)> splashLoaded;
    FailCallback splashFailed;
    std::function<void(std::shared_ptr<IRewardVideoAd>)> rewardLoaded;
    FailCallback rewardFailed;
    int rewardLoads = 0;
};

class ADManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto scripted = std::make_unique<ScriptedProvider>();
        // Taken before the move, because the manager then owns the provider. Once a test installs
        // another provider, it must no longer use this pointer.
        provider = scripted.get();
        ads().SetProvider(std::move(scripted));
        ads().AppID = "app";
        ads().SplashAdID = "splash";
        ads().RewardAdID = "reward";
        Orvel::Event::EventManager::AddListener<ADLoadedStateEve>(
            this, [this](const ADLoadedStateEve* eve) { loadedStates.push_back(eve->IsLoaded()); });
    }

    static ADManager& ads() { return ADManager::Ins(); }

    // Answers the pending reward load. A load must have been requested first, since the stored
    // callback is empty until then.
    std::shared_ptr<ScriptedProvider::Video> LoadVideo() {
        auto video = std::make_shared<ScriptedProvider::Video>();
        provider->rewardLoaded(video);
        return video;
    }

    ScriptedProvider* provider = nullptr;
    std::vector<bool> loadedStates;
};

TEST_F(ADManagerTest, InitPassesTheIdsAndLoadsBothAdvertisements) {
    ads().Init();
    EXPECT_EQ(provider->config.appId, "app");
    EXPECT_EQ(provider->splashRequest.codeId, "splash");
    EXPECT_EQ(provider->splashRequest.acceptedWidth, 1080);
    EXPECT_EQ(provider->splashRequest.acceptedHeight, 1920);
    EXPECT_EQ(provider->splashRequest.timeoutMilliseconds, 4000);
    EXPECT_EQ(provider->rewardRequest.codeId, "reward");
    EXPECT_EQ(provider->rewardRequest.rewardName, "道具");
    EXPECT_EQ(provider->rewardRequest.rewardAmount, 1);
}

TEST_F(ADManagerTest, SplashArrivingBeforeTheViewIsReadyGoesOnWhenTheViewIsReady) {
    ads().Init();
    auto splash = std::make_shared<ScriptedProvider::Splash>();
    provider->splashLoaded(splash);
    // Arrival alone is not enough; the splash waits for TryShowSplash.
    EXPECT_EQ(splash->shown, 0);
    int homeLoads = 0;
    ads().TryShowSplash([&] { ++homeLoads; });
    EXPECT_EQ(splash->shown, 1);
    // The home load starts as the splash goes up, before its end callback has been fired.
    EXPECT_EQ(homeLoads, 1);
    splash->onEnd(SplashEndKind::Skipped);
    EXPECT_EQ(splash->destroyed, 1);
}

TEST_F(ADManagerTest, SplashArrivingAfterTheViewIsReadyGoesOnWhenItArrives) {
    ads().Init();
    int homeLoads = 0;
    ads().TryShowSplash([&] { ++homeLoads; });
    EXPECT_EQ(homeLoads, 0);
    auto splash = std::make_shared<ScriptedProvider::Splash>();
    // Set before the splash is delivered; it decides whether a click destroys the view.
    splash->download = true;
    provider->splashLoaded(splash);
    EXPECT_EQ(homeLoads, 1);
    splash->onEnd(SplashEndKind::Clicked);  // a download splash keeps its view when clicked
    EXPECT_EQ(splash->destroyed, 0);
    splash->onEnd(SplashEndKind::Closed);
    EXPECT_EQ(splash->destroyed, 1);
}

TEST_F(ADManagerTest, WithoutASplashTheStartStillGoesOn) {
    // A failed load counts as an arrived advertisement with nothing to show.
    ads().Init();
    int homeLoads = 0;
    ads().TryShowSplash([&] { ++homeLoads; });
    provider->splashFailed(40001, "no fill");
    EXPECT_EQ(homeLoads, 1);
    EXPECT_TRUE(HasError("40001"));

    // Nothing at all: the 4-second time-out (real time) stands in for the answer.
    ADManager::ResetState();
    // The reset drops the state of the first half, so a new provider has to be installed and the
    // flow started again.
    auto silent = std::make_unique<ScriptedProvider>();
    ScriptedProvider* quiet = silent.get();
    ads().SetProvider(std::move(silent));
    ads().Init();
    int later = 0;
    ads().TryShowSplash([&] { ++later; });
    // 3.9 s and then 0.2 s more make 4.1 s, which puts the 4-second limit between the two checks.
    Seconds(3.9f);
    EXPECT_EQ(later, 0);
    Seconds(0.2f);
    EXPECT_EQ(later, 1);
    // A late arrival changes nothing.
    quiet->splashLoaded(std::make_shared<ScriptedProvider::Splash>());
    EXPECT_EQ(later, 1);
}

TEST_F(ADManagerTest, ASecondLoadWhileAVideoIsLoadedOnlyWarns) {
    ads().LoadRewardAd();
    LoadVideo();
    EXPECT_TRUE(ads().IsRewardADLoaded());
    EXPECT_EQ(loadedStates, std::vector<bool>{true});
    ads().LoadRewardAd();
    // The second call never reaches the provider: the count stays at the 1 from the first load.
    EXPECT_EQ(provider->rewardLoads, 1);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "广告已经加载");
}

TEST_F(ADManagerTest, TheRewardFlagReachesTheCallbacksWhichAreDroppedTwoFramesAfterTheClose) {
    ads().LoadRewardAd();
    auto video = LoadVideo();
    std::vector<bool> results;
    ads().OnRewardVideoComplete.Attach([&](bool earned) { results.push_back(earned); });
    ads().ShowRewardAD();
    ASSERT_EQ(video->shown, 1);
    // Callbacks run for an unearned reward too, so a listener has to look at the flag.
    video->onVerify(false);
    EXPECT_EQ(results, std::vector<bool>{false});
    video->onClose();
    EXPECT_FALSE(ads().IsRewardADLoaded());
    EXPECT_EQ(loadedStates, (std::vector<bool>{true, false}));
    // The first load came from LoadRewardAd, the second from the close itself.
    EXPECT_EQ(provider->rewardLoads, 2);  // the next video is on its way
    EXPECT_EQ(ads().OnRewardVideoComplete.Count(), 1u);
    // The callback outlives the close and is gone two frames later, so it has to be attached again
    // for the next video.
    Frames(2);
    EXPECT_EQ(ads().OnRewardVideoComplete.Count(), 0u);
}

TEST_F(ADManagerTest, ShowingWithoutAVideoIsLogged) {
    ads().ShowRewardAD();
    EXPECT_TRUE(HasError(",广告未加载,请先加载广告"));
}

TEST_F(ADManagerTest, FailedLoadsRetryAtOnceThenBackOff) {
    ads().LoadRewardAd();
    // The retry is made inside the failure callback, before any time passes; after the second
    // failure in a row it waits about a second.
    provider->rewardFailed(1, "network");
    EXPECT_EQ(provider->rewardLoads, 2);  // at once
    provider->rewardFailed(1, "network");
    EXPECT_EQ(provider->rewardLoads, 2);
    Seconds(1.1f);
    EXPECT_EQ(provider->rewardLoads, 3);
    // Answers the third load, whose callbacks replaced those of the two failed ones.
    LoadVideo();
    EXPECT_TRUE(ads().IsRewardADLoaded());
}

TEST_F(ADManagerTest, TheNoneProviderNeverLoadsAVideoAndTheSplashFlowGoesOn) {
    ads().SetProvider(std::make_unique<NoneADProvider>());
    ads().Init();
    int homeLoads = 0;
    ads().TryShowSplash([&] { ++homeLoads; });
    // No frame has run since Init, so the missing splash was already settled when TryShowSplash
    // was called.
    EXPECT_EQ(homeLoads, 1);
    EXPECT_FALSE(ads().IsRewardADLoaded());
    // Longer than the 4-second splash time-out and the one-second retry delay.
    Seconds(5);
    EXPECT_FALSE(ads().IsRewardADLoaded());
}

}  // namespace
