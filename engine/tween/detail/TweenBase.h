#pragma once
// TweenBase: the state every tween and sequence shares — timing settings, callbacks, the
// playhead and the end-of-life protocol. Internal to the tween module; callers use TweenHandle.
//
// Ownership: a top-level tween is owned by its TweenManager; a tween placed in a sequence is owned
// by that sequence. Either way it holds one slot of its manager, through which handles find it.
//
// Time model: the playhead runs from 0 to TotalDuration() = delay + duration ×
// loops (infinite for endless loops). GoTo renders the tween at a playhead position; the manager
// moves top-level tweens forwards, a sequence moves its children in either direction.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenManager;

namespace detail {

class TweenBase {
public:
    TweenBase(TweenManager& manager, float duration, Ease ease);
    virtual ~TweenBase();
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    // Renders the tween at playhead `position` (clamped into [0, TotalDuration()]).
    // fireCallbacks = false moves silently (a sequence rewinding its children for a new loop).
    virtual void GoTo(double position, bool fireCallbacks) = 0;

    // --- settings -------------------------------------------------------------------------------
    // Settings may change only before the first update and outside a sequence; otherwise the
    // call is refused with a warning naming `what`.
    bool CanConfigure(const char* what) const;
    void SetEase(Ease ease) { _ease = ease; }
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetDelay(float seconds);
    void SetLink(std::function<bool()> isTargetAlive) { _link = std::move(isTargetAlive); }
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { _onKill = std::move(callback); }

    Ease GetEase() const { return _ease; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    bool Unscaled() const { return _unscaled; }
    float Delay() const { return _delay; }
    // One loop's length in seconds.
    double CycleDuration() const { return _duration; }
    bool InfiniteLoops() const { return _loops < 0; }
    // delay + duration × loops; +infinity with endless loops.
    double TotalDuration() const;

    // --- tree -----------------------------------------------------------------------------------
    TweenManager& Manager() const { return _manager; }
    bool IsNested() const { return _parent != nullptr; }
    TweenBase& Root();
    const TweenBase& Root() const;
    // Called by a sequence that takes this tween in. Endless loops become one loop (a sequence
    // needs a finite length).
    void AttachTo(TweenBase& parent);

    // False once the linked target is gone.
    bool TargetAlive() const { return !_link || _link(); }
    // A nested tween reached its end moving forwards: its completion callback runs.
    void NotifyNestedComplete();

    // --- life -----------------------------------------------------------------------------------
    // Not ended and no kill pending (for a nested tween: its root's answer).
    bool IsActive() const;
    bool IsDead() const { return _dead; }
    // Whether the manager has advanced it at least once.
    bool HasStarted() const { return _started; }
    // One update of a top-level tween by `delta` seconds of its own clock.
    void Advance(double delta);
    // Entry point of TweenHandle::Kill (top-level tweens only).
    void RequestKill(bool complete);
    // True while the current update of the root must stop early (a plain kill is pending).
    bool AbortRequested() const;

    // --- a headless clock that jumps (engine/core/IdleFrames.h) ---------------------------------
    // Marks a tween whose setter only changes what a frame shows (a node's look), so the frames
    // between its actions may be passed over; any other tween acts in every update.
    void SetDrawnOnly() { _drawnOnly = true; }
    bool DrawnOnly() const { return _drawnOnly; }
    // The earliest playhead position, on this tween's own clock, at which an update does more than
    // write drawn-only values: a start value read, a callback, an end. At or before Elapsed():
    // the very next update; +infinity: never on its own.
    virtual double NextActionPosition() const;
    // For a top-level tween: the first coming update (1, 2, …; at most `limit`) that reaches its
    // next action with `delta` per update, and `updates` updates that reach none.
    int UpdatesUntilDue(double delta, int limit) const;
    void PassIdleUpdates(double delta, int updates);
    double Elapsed() const { return _elapsed; }

    // Slot bookkeeping, set by the manager when it registers the tween.
    void SetSlot(std::uint32_t slot) { _slot = slot; }
    std::uint32_t Slot() const { return _slot; }

protected:
    // Progress in [0, 1] inside the loop that playhead `position` (not before the delay) falls
    // in; yoyo's odd loops are mirrored, so the value runs back from 1 to 0.
    float LoopProgress(double position) const;
    void SetElapsed(double position) { _elapsed = position; }
    void SetCycleDuration(double seconds) { _duration = seconds; }

private:
    enum class PendingKill { None, Kill, Complete };

    void Finish(bool complete);

    TweenManager& _manager;
    TweenBase* _parent = nullptr;
    std::uint32_t _slot = 0;

    double _duration = 0;
    float _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Linear;
    bool _unscaled = false;

    std::function<void()> _onComplete;
    std::function<void()> _onKill;
    std::function<bool()> _link;

    double _elapsed = 0;
    bool _started = false;
    bool _inStep = false;
    bool _dead = false;
    bool _drawnOnly = false;
    PendingKill _pendingKill = PendingKill::None;
};

}  // namespace detail
}  // namespace engine
