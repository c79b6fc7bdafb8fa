/*
 * Builds a cancellable one-shot delay on a timer handle.
 */
#include "services/ad/RealTimeDelay.h"

#include <utility>

#include "framework/timer/Timer.h"

GameTimer::TimerRef StartRealTimeDelay(float seconds, std::function<void()> fn) {
    if (!GameTimer::Timer::HasIns()) return {};
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) return {};
    // onEnd also reports a stopped handle, so the flag is what keeps a cancelled delay from
    // running fn.
    handle->onEnd.Attach([fn = std::move(fn)](GameTimer::TimeHandle&, bool stopped) {
        if (!stopped) fn();
    });
    handle->Start(seconds);
    handle->useTimeScale = false;
    return GameTimer::TimerRef(*handle);
}
