#include "engine/tween/detail/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/IdleFrames.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::detail {

TweenBase::TweenBase(TweenManager& manager, float duration, Ease ease)
    : _manager(manager), _duration(std::max(0.0f, duration)), _ease(ease) {}

TweenBase::~TweenBase() { _manager.ReleaseSlot(_slot); }

bool TweenBase::CanConfigure(const char* what) const {
    if (IsNested()) {
        Log::Write(LogLevel::Warning, std::string("Tween: ") + what + " ignored on a tween inside a sequence");
        return false;
    }
    if (_started || _dead) {
        Log::Write(LogLevel::Warning, std::string("Tween: ") + what + " ignored after the tween has started");
        return false;
    }
    return true;
}

void TweenBase::SetLoops(int loops, LoopType type) {
    _loops = loops == -1 ? -1 : std::max(1, loops);
    _loopType = type;
}

void TweenBase::SetDelay(float seconds) { _delay = std::max(0.0f, seconds); }

double TweenBase::TotalDuration() const {
    // A zero-length tween cannot loop forever: it would never let time pass.
    if (_loops < 0) return _duration > 0 ? std::numeric_limits<double>::infinity() : _delay;
    return _delay + _duration * _loops;
}

TweenBase& TweenBase::Root() {
    TweenBase* node = this;
    while (node->_parent) node = node->_parent;
    return *node;
}

const TweenBase& TweenBase::Root() const { return const_cast<TweenBase*>(this)->Root(); }

void TweenBase::AttachTo(TweenBase& parent) {
    _parent = &parent;
    if (_loops < 0) {
        Log::Write(LogLevel::Warning, "Tween: endless loops inside a sequence run once");
        _loops = 1;
    }
}

void TweenBase::NotifyNestedComplete() {
    if (_onComplete) _onComplete();
}

bool TweenBase::IsActive() const {
    const TweenBase& root = Root();
    return !root._dead && root._pendingKill == PendingKill::None;
}

float TweenBase::LoopProgress(double position) const {
    if (_duration <= 0) return 1;
    const double t = std::max(0.0, position - _delay);
    double loop = std::floor(t / _duration);
    double progress = t / _duration - loop;
    // A loop boundary belongs to the loop that ends there, so a tween stopped on it shows its end.
    if (progress == 0 && loop > 0) {
        loop -= 1;
        progress = 1;
    }
    if (_loops >= 0 && loop >= _loops) {
        loop = _loops - 1;
        progress = 1;
    }
    if (_loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) progress = 1 - progress;
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

void TweenBase::Advance(double delta) {
    if (_dead) return;
    if (!TargetAlive()) {
        Finish(false);
        return;
    }
    _started = true;
    _inStep = true;
    GoTo(std::min(_elapsed + std::max(0.0, delta), TotalDuration()), true);
    _inStep = false;
    if (_pendingKill != PendingKill::None) {
        Finish(_pendingKill == PendingKill::Complete);
    } else if (_elapsed >= TotalDuration()) {
        Finish(true);
    }
}

double TweenBase::NextActionPosition() const {
    if (!_drawnOnly || !TargetAlive()) return _elapsed;
    return TotalDuration();
}

int TweenBase::UpdatesUntilDue(double delta, int limit) const {
    if (_dead) return kNeverDue;
    // The first update marks it started (no more settings or placing), and a lost target ends it.
    if (!_started || _pendingKill != PendingKill::None || !TargetAlive()) return 1;
    const double action = NextActionPosition();
    // Reached a little early rather than late: the positions are sums of their own.
    const double reach = action - 1e-9 * std::max(1.0, std::abs(action));
    const double total = TotalDuration();
    return FirstDueFrame(
        _elapsed, limit, [delta, total](double& elapsed) { elapsed = std::min(elapsed + std::max(0.0, delta), total); },
        [reach](double elapsed) { return elapsed >= reach; });
}

void TweenBase::PassIdleUpdates(double delta, int updates) {
    if (_dead || updates <= 0) return;
    const double total = TotalDuration();
    for (int i = 1; i < updates; ++i) _elapsed = std::min(_elapsed + std::max(0.0, delta), total);
    // The last one is rendered, so what is drawn-only reads as it would after stepping.
    Advance(delta);
}

void TweenBase::RequestKill(bool complete) {
    if (_dead || _pendingKill != PendingKill::None) return;
    if (_inStep) {
        // Inside one of our own callbacks: ending now would pull the playhead out from under the
        // running update, so the update finishes first.
        _pendingKill = complete ? PendingKill::Complete : PendingKill::Kill;
        return;
    }
    Finish(complete);
}

bool TweenBase::AbortRequested() const { return Root()._pendingKill == PendingKill::Kill; }

void TweenBase::Finish(bool complete) {
    if (_dead) return;
    if (complete && !TargetAlive()) complete = false;
    if (complete) {
        // Callbacks passed on the way may ask for another kill: it is already happening.
        _pendingKill = PendingKill::Complete;
        _inStep = true;
        double end = TotalDuration();
        if (std::isinf(end)) {
            const double loopsDone = std::floor(std::max(0.0, _elapsed - _delay) / _duration);
            end = _delay + (loopsDone + 1) * _duration;
        }
        const bool neverRendered = !_started;
        _started = true;  // no more placing or settings while the end is rendered
        if (_elapsed < end || neverRendered) GoTo(end, true);
        _inStep = false;
    }
    _dead = true;
    // Moved out first: a callback may drop the last reference to whatever owns it.
    std::function<void()> onComplete = std::move(_onComplete);
    std::function<void()> onKill = std::move(_onKill);
    if (complete && onComplete) onComplete();
    if (onKill) onKill();
}

}  // namespace engine::detail
