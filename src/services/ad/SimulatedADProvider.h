#pragma once
// SimulatedADProvider: advertisements without a network, so every rewarded feature can be played
// and tested. Initialisation succeeds at once; a splash advertisement arrives 0.5 s (real time)
// after it is requested and shows a 3-second skippable overlay; a rewarded video is ready 1 s
// after it is requested and plays as a 5-second overlay with a close button — watched to the
// end the reward is verified, closed early it is not. Overlays come from the templates
// "View/ADView/SimulatedSplashAd" and "View/ADView/SimulatedRewardVideo" and sit above every
// view. Delays use the game timer; without a Timer object the loads complete at once.

#include "services/ad/IADProvider.h"

class SimulatedADProvider final : public IADProvider {
public:
    static constexpr float kSplashLoadSeconds = 0.5f;
    static constexpr float kRewardLoadSeconds = 1.0f;
    static constexpr const char* kSplashTemplate = "View/ADView/SimulatedSplashAd";
    static constexpr const char* kRewardTemplate = "View/ADView/SimulatedRewardVideo";
    // Above every view's canvas.
    static constexpr int kOverlaySortingOrder = 30000;

    std::string_view Name() const override { return "simulated"; }
    void Init(const ADSdkConfig& config, std::function<void(bool, const std::string&)> done) override;
    void LoadSplashAd(const SplashAdRequest& request, std::function<void(std::shared_ptr<ISplashAd>)> onLoaded,
                      FailCallback onFailed) override;
    void LoadRewardVideoAd(const RewardAdRequest& request, std::function<void(std::shared_ptr<IRewardVideoAd>)> onLoaded,
                           FailCallback onFailed) override;
};
