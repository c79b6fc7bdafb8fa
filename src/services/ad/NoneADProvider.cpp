/*
 * Answers each request before the call returns, with a failure that carries the same message.
 */
#include "services/ad/NoneADProvider.h"

namespace {
constexpr const char* kMessage = "没有广告SDK";
}

// ADManager carries on after this false: its splash load sees HasAdvertisements return false and
// settles without calling LoadSplashAd here.
void NoneADProvider::Init(const ADSdkConfig&, std::function<void(bool, const std::string&)> done) {
    if (done) done(false, kMessage);
}

void NoneADProvider::LoadSplashAd(const SplashAdRequest&, std::function<void(std::shared_ptr<ISplashAd>)>,
                                  FailCallback onFailed) {
    if (onFailed) onFailed(kNoProviderCode, kMessage);
}

void NoneADProvider::LoadRewardVideoAd(const RewardAdRequest&, std::function<void(std::shared_ptr<IRewardVideoAd>)>,
                                       FailCallback onFailed) {
    if (onFailed) onFailed(kNoProviderCode, kMessage);
}
