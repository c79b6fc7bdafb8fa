#pragma once
// TweenManager: owns every running tween and advances them once per frame.
//
// One manager is current at a time: constructing one makes it current, destroying it restores
// the one current before it. Tween::To and Sequence::Create add to the current manager. The game
// gets its manager from Tweens::Install(Runtime&), which advances it in FramePhase::Tweens; unit
// tests may construct one and call Update with a hand-driven clock.
//
// Update contract:
//   - Each top-level tween advances by the scaled or the unscaled delta, as it chose (SetUpdate).
//   - Tweens created during an update (by callbacks) first advance in the next update; tweens
//     created before an update advance in it, so a tween started in a frame's Update phase has
//     moved by the time that frame renders.
//   - Tweens killed during an update end at once (their callbacks run inside Kill); their memory
//     is released at the end of the update.
//   - Destroying a manager discards its tweens silently: no callbacks run (their targets may be
//     gone already) and their handles read as inactive.
// The update itself allocates nothing; creating a tween does.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class TweenBase;
}

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager new tweens go to, or null when none exists.
    static TweenManager* Current();

    // Advances every live top-level tween. Must not be called from inside a tween callback.
    void Update(float scaledDelta, float unscaledDelta);

    // For a headless clock that jumps (engine/core/IdleFrames.h): the first coming update in which
    // a tween does more than move drawn-only values, and the passing of updates in which none
    // does. Tweens whose setters may do anything (Tween::To) act in every update.
    int UpdatesUntilDue(float scaledDelta, float unscaledDelta, int limit) const;
    void PassIdleUpdates(float scaledDelta, float unscaledDelta, int updates);

    // Number of live top-level tweens (a sequence counts once, with its children).
    int ActiveCount() const;

    // Kills every live tween (see TweenHandle::Kill).
    void KillAll(bool complete = false);

    // --- for the tween module's own classes ---------------------------------------------------
    // Takes ownership of a new top-level tween and returns its handle.
    TweenHandle Adopt(std::unique_ptr<detail::TweenBase> tween);
    // Gives up a top-level tween so that a sequence can own it.
    std::unique_ptr<detail::TweenBase> Detach(detail::TweenBase& tween);
    // Called by a tween's destructor.
    void ReleaseSlot(std::uint32_t slot);
    // The tween a handle names, looked up among all live managers; null when it is gone.
    static detail::TweenBase* Resolve(const TweenHandle& handle);

private:
    struct Slot {
        detail::TweenBase* tween = nullptr;
        std::uint32_t generation = 1;
    };

    std::uint32_t RegisterSlot(detail::TweenBase& tween);
    TweenHandle HandleOf(const detail::TweenBase& tween) const;
    void Compact();

    std::uint32_t _id;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    // Declared after the slots: tweens release their slots while they are destroyed.
    std::vector<std::unique_ptr<detail::TweenBase>> _roots;
    bool _updating = false;
};

}  // namespace engine
