#pragma once
// SequenceTween: a timeline of child tweens and callbacks, played as one tween. Internal to the
// tween module; callers build it through the Sequence handle.
//
// Children are placed at start times on the sequence's own timeline (one loop long: the latest
// end of any child, callback or interval). Moving the playhead renders every child the playhead
// reaches, in start order when moving forwards and in reverse order when moving backwards, and
// fires each callback whose time it passes — once per pass, however large the step. A child's
// start value is read the first time the playhead reaches it. On a Restart loop the children are
// rewound silently (newest first) before the next loop; a Yoyo loop plays the timeline backwards,
// passing the callbacks again.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenBase.h"

namespace engine::detail {

class SequenceTween final : public TweenBase {
public:
    explicit SequenceTween(TweenManager& manager);

    // Places a child at `atTime` seconds on the timeline; the sequence owns it from now on.
    void Place(double atTime, std::unique_ptr<TweenBase> child);
    void PlaceCallback(double atTime, std::function<void()> callback);
    // Lengthens the timeline by `seconds` of nothing.
    void AppendInterval(double seconds);
    // Start time of the child placed last (where Join puts the next one).
    double LastPlacedTime() const { return _lastPlaced; }

    void GoTo(double position, bool fireCallbacks) override;
    // Known for one linear loop: the delay's end, callbacks not yet passed, the children's own
    // actions and the end. Anything else acts in every update.
    double NextActionPosition() const override;

private:
    struct Item {
        double start = 0;
        double end = 0;
        std::unique_ptr<TweenBase> tween;  // null for a callback
        std::function<void()> callback;
        bool touched = false;  // the playhead has rendered this child at least once
        bool atEnd = false;    // rendered at its end
    };

    void Insert(Item item);
    void Walk(std::int64_t targetLoop, double targetRaw, bool fire);
    void WalkRaw(double targetRaw, bool fire);
    void WalkLocal(double from, double to, bool includeFrom, bool fire);
    void Render(Item& item, double local, bool fire, bool forwards);
    void RewindChildren();
    void FastForwardChildren();
    // Timeline position (eased, direction of the current loop applied) of in-loop time `raw`.
    double Timeline(double raw) const;

    std::vector<Item> _items;  // sorted by start; equal starts keep their placing order
    double _lastPlaced = 0;
    // Playhead: loop index, time inside the loop, and whether the loop's start is still ahead
    // (callbacks at time 0 have not fired for this pass yet).
    std::int64_t _loop = 0;
    double _raw = 0;
    bool _beforeStart = true;
};

}  // namespace engine::detail
