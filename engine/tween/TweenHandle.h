#pragma once
// TweenHandle: the caller's grip on a running tween or sequence.
//
// A handle is a small value (copy it freely); the tween itself is owned by the TweenManager that
// created it. Once the tween has ended (completed or killed) or its manager is gone, the handle
// reads as inactive and every call on it is a harmless no-op. A default-constructed handle refers
// to nothing.
//
// Settings (SetEase, SetLoops, SetDelay, SetUpdate) are chained right after creation:
//     Tween::To(get, set, 1.0f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
// They are accepted until the tween's first update; later, or on a tween inside a sequence, they
// are ignored with a warning (a sequence places its children by their durations when they join).
//
// Callbacks run on the main thread during the manager's update (or inside Kill). They may create
// and kill tweens, including the one that calls them.
//
// A handle can be awaited from a Routine: `co_await handle;` resumes once the tween has completed
// or been killed — at once if it already has (an empty handle never waits). The routine pass
// runs before the tween pass, so the routine resumes in the frame after the tween ended.

#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenBase;
}

// How a tween with several loops runs each loop after the first.
enum class LoopType {
    Restart,  // every loop runs from the start value to the end value again
    Yoyo,     // odd loops run backwards, from the end value to the start value
};

class TweenHandle {
public:
    TweenHandle() = default;

    // True from creation until the tween completes or is killed. A tween inside a sequence is
    // active as long as its sequence is.
    bool IsActive() const;

    // Ends the tween. complete = false: it stops where it is; only the kill callback runs.
    // complete = true: it first jumps to its end (a sequence fires the callbacks it passes on the
    // way; a tween with infinite loops ends its current loop), then the completion callback and
    // the kill callback run. No effect on an ended tween or on a tween inside a sequence (kill
    // the sequence). Called from one of the tween's own callbacks, the kill takes effect when
    // the current update of the tween returns.
    void Kill(bool complete = false) const;

    // Runs when the tween reaches its end (after its last loop) or is killed with complete = true.
    // A tween inside a sequence calls it each time the sequence's playhead passes its end forwards.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Runs once when the tween ends for any reason: completion, Kill, or its target going away.
    TweenHandle OnKill(std::function<void()> callback) const;

    // Easing of the tween's progress. Tweens default to Ease::OutQuad, sequences to Ease::Linear.
    TweenHandle SetEase(Ease ease) const;
    // loops: number of runs (1 = once, the default); -1 = forever. Values of 0 or below -1 mean 1.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: advance with unscaled (real) time, unaffected by Time::TimeScale; false (default):
    // scaled game time. A tween inside a sequence follows its sequence's choice.
    TweenHandle SetUpdate(bool unscaledTime) const;
    // Seconds to wait before the first loop starts (once, not before every loop). The start
    // value of a value tween is read when the delay is over.
    TweenHandle SetDelay(float seconds) const;
    // Links the tween to the lifetime of an object: once `isTargetAlive` returns false the tween
    // ends silently as with Kill() (no completion callback, no setter call). Inside a sequence
    // only that tween stops; the sequence plays on.
    TweenHandle SetLink(std::function<bool()> isTargetAlive) const;

    // Seconds the tween runs, without its delay; with includeLoops every loop counts. Infinite
    // loops give +infinity. An inactive handle gives 0.
    float Duration(bool includeLoops = true) const;

    bool operator==(const TweenHandle&) const = default;

protected:
    // The live tween this handle names, or null. For the tween module's own classes.
    detail::TweenBase* Resolve() const;

private:
    friend class TweenManager;

    std::uint32_t _manager = 0;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// `co_await handle` in a Routine: waits until the tween is no longer active.
template <>
struct RoutineAwait<TweenHandle> {
    static bool Done(const TweenHandle& tween) { return !tween.IsActive(); }
};

}  // namespace engine
