/*
 * Forwards calls on a handle to the tween it names, looked up anew through TweenManager on each
 * call, so a handle never holds a pointer that could dangle. Timing settings pass through
 * CanConfigure, while callbacks and the link just need a tween that is not dead. The setters
 * return the handle whether or not the call took effect, which keeps chains going.
 */
#include "engine/tween/TweenHandle.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenBase.h"

namespace engine {

detail::TweenBase* TweenHandle::Resolve() const { return TweenManager::Resolve(*this); }

bool TweenHandle::IsActive() const {
    const detail::TweenBase* tween = Resolve();
    return tween && tween->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    detail::TweenBase* tween = Resolve();
    if (!tween) return;
    // The sequence owns its children and runs them by its own clock, so one of them cannot be
    // ended from outside.
    if (tween->IsNested()) {
        Log::Write(LogLevel::Warning, "Tween: Kill ignored on a tween inside a sequence; kill the sequence");
        return;
    }
    tween->RequestKill(complete);
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    // Resolve can still find a tween that has already ended, hence the second test. A tween that
    // is playing or nested does accept a callback.
    if (detail::TweenBase* tween = Resolve(); tween && !tween->IsDead()) tween->SetOnComplete(std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    if (detail::TweenBase* tween = Resolve(); tween && !tween->IsDead()) tween->SetOnKill(std::move(callback));
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    // The name passed to CanConfigure tells it which call is asking.
    if (detail::TweenBase* tween = Resolve(); tween && tween->CanConfigure("SetEase")) tween->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (detail::TweenBase* tween = Resolve(); tween && tween->CanConfigure("SetLoops")) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (detail::TweenBase* tween = Resolve(); tween && tween->CanConfigure("SetUpdate")) {
        tween->SetUnscaled(unscaledTime);
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (detail::TweenBase* tween = Resolve(); tween && tween->CanConfigure("SetDelay")) tween->SetDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::SetLink(std::function<bool()> isTargetAlive) const {
    if (detail::TweenBase* tween = Resolve(); tween && !tween->IsDead()) tween->SetLink(std::move(isTargetAlive));
    return *this;
}

float TweenHandle::Duration(bool includeLoops) const {
    const detail::TweenBase* tween = Resolve();
    if (!tween) return 0;
    if (!includeLoops) return static_cast<float>(tween->CycleDuration());
    // Endless loops of zero length do not count as infinite time; they fall through to the finite
    // result below.
    if (tween->InfiniteLoops() && tween->CycleDuration() > 0) return std::numeric_limits<float>::infinity();
    // TotalDuration includes the delay, so it is taken off: two loops of 0.3 s after a delay of
    // 0.5 s total 1.1 and give 0.6.
    return static_cast<float>(tween->TotalDuration() - tween->Delay());
}

}  // namespace engine
