/*
 * Runs two flows over one advertising provider, both begun by OnInitFinish. The splash flow is a
 * meeting of two halves, the advertisement settling and the splash scene being ready, with
 * _canShowSplash recording that one half has come. The rewarded flow is a loop: a load stores its
 * video through SetRewardAd, ShowRewardAD plays it, and RewardVideoClose drops it and loads the
 * next, while failed loads are retried after growing delays. Each callback handed to the provider
 * or a timer carries a weak copy of _alive and tests it before touching the manager.
 */
#include "services/ad/ADManager.h"

#include <algorithm>
#include <utility>

#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/timer/Timer.h"
#include "services/ad/NoneADProvider.h"
#include "services/ad/RealTimeDelay.h"
#include "services/ad/SimulatedADProvider.h"

namespace {

constexpr float kSplashTimeoutSeconds = 4;
constexpr float kMaxRetryDelaySeconds = 60;

}  // namespace

ADManager::ADManager() : _adNative(std::make_unique<SimulatedADProvider>()) {}

ADManager::~ADManager() = default;

// Keeps _adNative non-null whatever is passed in; Init, the loads and Provider() dereference it
// without a check.
void ADManager::SetProvider(std::unique_ptr<IADProvider> provider) {
    _adNative = provider ? std::move(provider) : std::make_unique<NoneADProvider>();
}

// ---- Start ------------------------------------------------------------------------------------

void ADManager::Init() {
    ADSdkConfig config;
    config.appId = AppID;
    config.appName = AppName;
    config.debug = Debug;
    std::weak_ptr<char> alive = _alive;
    _adNative->Init(config, [this, alive](bool success, const std::string& message) {
        if (!alive.expired()) OnInitFinish(success, message);
    });
}

// A failed initialisation is only logged: both loads still run, and HasAdvertisements decides
// there whether the provider is asked.
void ADManager::OnInitFinish(bool success, const std::string& message) {
    Logger::LogFormat("广告初始化({0}),信息: {1}", success, message);
    LoadSplashAd();
    LoadRewardAd();
}

// ---- Splash -----------------------------------------------------------------------------------

void ADManager::LoadSplashAd() {
    if (!_adNative->HasAdvertisements()) {
        // Nothing can arrive: the advertisement's half of the splash flow is done at once.
        _splashSettled = true;
        SplashAd = nullptr;
        ShowSplashAd();
        return;
    }
    SplashAdRequest request;
    request.codeId = SplashAdID;
    request.timeoutMilliseconds = static_cast<int>(kSplashTimeoutSeconds * 1000);
    _splashSettled = false;
    std::weak_ptr<char> alive = _alive;
    // The time-out is armed before the provider is asked, because the provider may report before
    // its call returns; the handler then finds the timer in place and stops it.
    StopSplashTimeout();
    _splashTimeout = StartRealTimeDelay(kSplashTimeoutSeconds, [this, alive] {
        if (alive.expired()) return;
        _splashTimeout = {};
        OnSplashLoadFailed(-2, "开屏广告加载超时");
    });
    _adNative->LoadSplashAd(
        request,
        [this, alive](std::shared_ptr<ISplashAd> splash) {
            if (!alive.expired()) OnSplashLoaded(std::move(splash));
        },
        [this, alive](int code, const std::string& message) {
            if (!alive.expired()) OnSplashLoadFailed(code, message);
        });
}

void ADManager::OnSplashLoaded(std::shared_ptr<ISplashAd> splash) {
    if (_splashSettled) return;
    _splashSettled = true;
    StopSplashTimeout();
    SplashAd = std::move(splash);
    ShowSplashAd();
}

void ADManager::OnSplashLoadFailed(int code, const std::string& message) {
    if (_splashSettled) return;
    _splashSettled = true;
    StopSplashTimeout();
    Logger::ErrorFormat("开屏广告加载失败: {0}, {1}", code, message);
    // Nothing will arrive: count the advertisement's half as done, with nothing to show.
    SplashAd = nullptr;
    ShowSplashAd();
}

// If the scene is first, this stores the callback and sets the flag, and the advertisement's later
// ShowSplashAd passes the gate. If the advertisement was first, the flag is already set and
// ShowSplashAd runs from here. The callback must be stored before that call, which takes it out
// and runs it.
void ADManager::TryShowSplash(std::function<void()> showSplashCallback) {
    _showSplashCallback = std::move(showSplashCallback);
    if (_canShowSplash) ShowSplashAd();
    else _canShowSplash = true;
}

void ADManager::ShowSplashAd() {
    if (!_canShowSplash) {
        _canShowSplash = true;
        return;
    }
    if (SplashAd) {
        std::weak_ptr<char> alive = _alive;
        SplashAd->Show([this, alive](SplashEndKind kind) {
            if (!alive.expired()) OnSplashEnd(kind);
        });
    }
    // Runs straight after Show, without waiting for the splash to end. Taking the callback out of
    // the member first means it runs once, even if it calls back into the splash flow.
    std::function<void()> callback = std::exchange(_showSplashCallback, nullptr);
    if (callback) callback();
}

void ADManager::OnSplashEnd(SplashEndKind kind) {
    if (!SplashAd) return;
    if (kind == SplashEndKind::Clicked && SplashAd->IsDownloadType()) return;
    SplashAd->DestroyView();
}

void ADManager::StopSplashTimeout() {
    std::exchange(_splashTimeout, {}).Stop();
}

// ---- Rewarded video ---------------------------------------------------------------------------

void ADManager::LoadRewardAd() {
    if (_rewardAd) {
        Logger::Warning("广告已经加载");
        return;
    }
    if (_rewardLoading || !_adNative->HasAdvertisements()) return;
    CancelRetry();
    // Set before the request because a provider may answer inside the call; set afterwards, it
    // would overwrite the callback's false and block later loads.
    _rewardLoading = true;
    RewardAdRequest request;
    request.codeId = RewardAdID;
    std::weak_ptr<char> alive = _alive;
    _adNative->LoadRewardVideoAd(
        request,
        [this, alive](std::shared_ptr<IRewardVideoAd> video) {
            if (alive.expired()) return;
            _rewardLoading = false;
            _rewardFailures = 0;
            SetRewardAd(std::move(video));
        },
        [this, alive](int code, const std::string& message) {
            if (!alive.expired()) OnRewardLoadFailed(code, message);
        });
}

void ADManager::OnRewardLoadFailed(int code, const std::string& message) {
    _rewardLoading = false;
    Logger::ErrorFormat("激励视频加载失败: {0}, {1}", code, message);
    ++_rewardFailures;
    // The first retry goes at once; a provider that keeps failing (no network, no SDK) is asked
    // again after 1, 2, 4 … 60 s instead of in a tight loop.
    if (_rewardFailures == 1) {
        LoadRewardAd();
        return;
    }
    // Failure 2 shifts by 0 and waits 1 s, failure 3 waits 2 s, failure 7 waits 32 s; from failure
    // 8 the shift stays at 6, giving 64, which is cut to 60. Capping the shift also keeps it in
    // range however long the failures go on.
    const float delay = std::min(kMaxRetryDelaySeconds, static_cast<float>(1 << std::min(_rewardFailures - 2, 6)));
    std::weak_ptr<char> alive = _alive;
    _retryTimer = StartRealTimeDelay(delay, [this, alive] {
        if (alive.expired()) return;
        _retryTimer = {};
        LoadRewardAd();
    });
}

void ADManager::CancelRetry() {
    std::exchange(_retryTimer, {}).Stop();
}

void ADManager::SetRewardAd(std::shared_ptr<IRewardVideoAd> rewardAd) {
    _rewardAd = std::move(rewardAd);
    Orvel::Event::EventManager::Dispatch(ADLoadedStateEve(ADLoadedStateEve::ADType::RewardAD, _rewardAd != nullptr));
}

void ADManager::ShowRewardAD() {
    if (!_rewardAd) {
        // Whoever waits for this showing must hear that it did not happen (the battle waits for
        // its last-hit video).
        Logger::Error(",广告未加载,请先加载广告");
        OnRewardVideoComplete.Invoke(false);
        OnRewardVideoComplete.Clear();
        return;
    }
    // The local copy keeps the video alive while Show runs: if the close is reported inside the
    // call, RewardVideoClose has already reset _rewardAd.
    std::shared_ptr<IRewardVideoAd> video = _rewardAd;
    std::weak_ptr<char> alive = _alive;
    video->Show(
        [this, alive](bool verified) {
            if (!alive.expired()) RewardVideoComplete(verified);
        },
        [this, alive] {
            if (!alive.expired()) RewardVideoClose();
        });
}

void ADManager::RewardVideoComplete(bool finish) { OnRewardVideoComplete.Invoke(finish); }

void ADManager::RewardVideoClose() {
    // Emptying _rewardAd first lets LoadRewardAd make a request; with a video still held it would
    // only warn and return.
    SetRewardAd(nullptr);
    LoadRewardAd();
    // Each offer's callback lives for exactly one showing.
    std::weak_ptr<char> alive = _alive;
    GameTimer::TimeHandle* handle = GameTimer::Timer::HasIns() ? GameTimer::Timer::Get() : nullptr;
    if (!handle) {
        OnRewardVideoComplete.Clear();
        return;
    }
    handle->onEnd.Attach([this, alive](GameTimer::TimeHandle&, bool) {
        if (!alive.expired()) OnRewardVideoComplete.Clear();
    });
    handle->StartByFrame(2);
}
