#pragma once
// ADManager: the game's advertisements — one splash advertisement at program start and rewarded
// videos that buy a benefit (a rune refresh, a speed-up, one last round). A plain singleton for
// the whole run; it wraps the advertising provider (IADProvider), keeps one rewarded video loaded
// at all times, shows it on request and tells the requester whether the reward was earned.
//
// ---- Rewarded videos -------------------------------------------------------------------------
//   ADManager& ads = ADManager::Ins();
//   if (ads.IsRewardADLoaded()) {
//       ads.OnRewardVideoComplete.Attach(this, &Dialog::OnVideoDone);   // void OnVideoDone(bool)
//       ads.ShowRewardAD();
//   }
// Callbacks attached to OnRewardVideoComplete live for one showing: two frames after the video
// closed they are all dropped. ADLoadedStateEve reports every change of the loaded video.
//
// ---- Splash ----------------------------------------------------------------------------------
// Init loads the splash advertisement; the splash scene calls TryShowSplash(callback) once its
// own view is ready. The callback (which loads the home scene) runs when both have happened, in
// either order. A splash that fails to load, or has not arrived within its time-out, counts as
// arrived with nothing to show, so the start always goes on.
//
// Provider: the simulated one by default; SetProvider before Init chooses another.

#include <functional>
#include <memory>
#include <string>

#include "framework/common/MulticastDelegate.h"
#include "framework/common/Singleton.h"
#include "framework/timer/TimerRef.h"
#include "services/ad/IADProvider.h"

class ADManager : public Singleton<ADManager> {
public:
    ADManager();
    ~ADManager();
    ADManager(const ADManager&) = delete;
    ADManager& operator=(const ADManager&) = delete;

    // Copied from the build configuration at program start.
    std::string AppID;
    std::string AppName;
    std::string SplashAdID;
    std::string RewardAdID;
    bool Debug = false;

    // Replaces the provider (before Init). Null installs the "none" provider.
    void SetProvider(std::unique_ptr<IADProvider> provider);
    IADProvider& Provider() { return *_adNative; }

    // ---- Start -----------------------------------------------------------------------------
    // Initialises the provider; on completion OnInitFinish.
    void Init();
    // Logs "广告初始化({0}),信息: {1}", then loads the splash advertisement and a rewarded video.
    void OnInitFinish(bool success, const std::string& message);

    // ---- Splash ----------------------------------------------------------------------------
    void LoadSplashAd();
    // The splash scene's half of the splash flow (see above).
    void TryShowSplash(std::function<void()> showSplashCallback);
    // The advertisement's half: the first call only marks one half done; the second shows the
    // splash (when one loaded) and runs the stored callback.
    void ShowSplashAd();
    std::shared_ptr<ISplashAd> SplashAd;

    // ---- Rewarded video --------------------------------------------------------------------
    // Loads a video unless one is loaded (then only warns "广告已经加载").
    void LoadRewardAd();
    bool IsRewardADLoaded() const { return _rewardAd != nullptr; }
    const std::shared_ptr<IRewardVideoAd>& RewardAd() const { return _rewardAd; }
    // Shows the loaded video. With none it logs ",广告未加载,请先加载广告" and completes the showing
    // at once with false (every attached callback is called, then dropped).
    void ShowRewardAD();
    // Called with whether the reward was earned, once per showing.
    MulticastDelegate<void(bool)> OnRewardVideoComplete;
    // The provider's reports: the reward verified (or not), the video closed.
    void RewardVideoComplete(bool finish);
    void RewardVideoClose();

private:
    void SetRewardAd(std::shared_ptr<IRewardVideoAd> rewardAd);
    void OnSplashLoaded(std::shared_ptr<ISplashAd> splash);
    void OnSplashLoadFailed(int code, const std::string& message);
    void OnSplashEnd(SplashEndKind kind);
    void OnRewardLoadFailed(int code, const std::string& message);
    void StopSplashTimeout();
    void CancelRetry();

    std::unique_ptr<IADProvider> _adNative;
    std::shared_ptr<IRewardVideoAd> _rewardAd;
    bool _canShowSplash = false;
    std::function<void()> _showSplashCallback;
    // The splash load has reported (or timed out); later reports are ignored.
    bool _splashSettled = false;
    GameTimer::TimerRef _splashTimeout;
    bool _rewardLoading = false;
    // Consecutive failed video loads: the first retry runs at once, later ones back off.
    int _rewardFailures = 0;
    GameTimer::TimerRef _retryTimer;
    // Lets provider callbacks that arrive after this manager is gone do nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
