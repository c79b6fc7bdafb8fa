#include "services/ad/RealTimeDelay.h"

#include <utility>

#include "framework/timer/Timer.h"

GameTimer::TimeHandle* StartRealTimeDelay(float seconds, std::function<void()> fn) {
    if (!GameTimer::Timer::HasIns()) return nullptr;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) return nullptr;
    handle->onEnd.Attach([fn = std::move(fn)](GameTimer::TimeHandle&, bool stopped) {
        if (!stopped) fn();
    });
    handle->Start(seconds);
    handle->useTimeScale = false;
    return handle;
}
