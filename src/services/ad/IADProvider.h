#pragma once
// IADProvider: the advertising SDK as ADManager sees it — initialise, load and show a splash
// advertisement, load and show rewarded videos. The manager owns exactly one provider:
//   SimulatedADProvider  an in-game stand-in (short overlays with a close button), so every
//                        rewarded feature is playable without a network;
//   NoneADProvider       no SDK at all: nothing ever loads.
// A real SDK would be a third implementation.
//
// Callbacks may run later (a later frame) or before the call returns; each load reports exactly
// once, through either its loaded or its failed callback. Everything runs on the game thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What the SDK is initialised with.
struct ADSdkConfig {
    std::string appId;
    std::string appName;
    bool debug = false;
    bool useTextureView = true;
    bool allowShowNotify = true;
    // Downloads without asking on Wi-Fi and 4G networks.
    bool directDownloadOnWifiAnd4G = true;
};

struct SplashAdRequest {
    std::string codeId;
    int acceptedWidth = 1080;
    int acceptedHeight = 1920;
    int timeoutMilliseconds = 4000;
};

struct RewardAdRequest {
    std::string codeId;
    bool supportDeepLink = true;
    int acceptedWidth = 1080;
    int acceptedHeight = 1920;
    std::string rewardName = "道具";
    int rewardAmount = 1;
    std::string userId;
    bool vertical = true;
};

// How a shown splash went away.
enum class SplashEndKind { Clicked, Skipped, TimedOut, Closed };

// A loaded splash advertisement.
class ISplashAd {
public:
    virtual ~ISplashAd() = default;
    // Download-type splashes keep their view when clicked.
    virtual bool IsDownloadType() const = 0;
    // Shows it over the game; `onEnd` runs once when the player clicks, skips or closes it or
    // its own time runs out.
    virtual void Show(std::function<void(SplashEndKind)> onEnd) = 0;
    // Removes the splash view (nothing when it is not shown).
    virtual void DestroyView() = 0;
};

// A loaded rewarded video; shown at most once.
class IRewardVideoAd {
public:
    virtual ~IRewardVideoAd() = default;
    // Plays the video. `onRewardVerify` runs once with whether the reward was earned, before
    // `onClose`, which runs once when the video is gone.
    virtual void Show(std::function<void(bool verified)> onRewardVerify, std::function<void()> onClose) = 0;
};

class IADProvider {
public:
    using FailCallback = std::function<void(int code, const std::string& message)>;

    virtual ~IADProvider() = default;
    // "simulated", "none", …
    virtual std::string_view Name() const = 0;
    // False for a build without advertisements: nothing is ever requested (so nothing fails).
    virtual bool HasAdvertisements() const { return true; }

    virtual void Init(const ADSdkConfig& config, std::function<void(bool success, const std::string& message)> done) = 0;
    virtual void LoadSplashAd(const SplashAdRequest& request, std::function<void(std::shared_ptr<ISplashAd>)> onLoaded,
                              FailCallback onFailed) = 0;
    virtual void LoadRewardVideoAd(const RewardAdRequest& request,
                                   std::function<void(std::shared_ptr<IRewardVideoAd>)> onLoaded, FailCallback onFailed) = 0;
};
