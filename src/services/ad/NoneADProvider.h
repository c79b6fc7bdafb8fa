#pragma once
// NoneADProvider: a build without any advertising SDK. It has no advertisements: initialisation
// reports failure, ADManager requests nothing, no video is ever loaded (IsRewardADLoaded stays
// false, the guarded video buttons show their no-video message) and the splash flow goes straight
// on to the home scene. Loads asked for all the same fail at once.

#include "services/ad/IADProvider.h"

class NoneADProvider final : public IADProvider {
public:
    static constexpr int kNoProviderCode = -1;

    std::string_view Name() const override { return "none"; }
    bool HasAdvertisements() const override { return false; }
    void Init(const ADSdkConfig& config, std::function<void(bool, const std::string&)> done) override;
    void LoadSplashAd(const SplashAdRequest& request, std::function<void(std::shared_ptr<ISplashAd>)> onLoaded,
                      FailCallback onFailed) override;
    void LoadRewardVideoAd(const RewardAdRequest& request, std::function<void(std::shared_ptr<IRewardVideoAd>)> onLoaded,
                           FailCallback onFailed) override;
};
