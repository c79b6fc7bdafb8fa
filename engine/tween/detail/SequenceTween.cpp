/*
 * Plays child tweens and callbacks by moving one playhead over a list sorted by start time. GoTo
 * turns a position into a loop index and a time within that loop, Walk passes through every loop
 * in between, WalkRaw applies yoyo direction and ease, and WalkLocal visits the items whose time
 * is crossed. The playhead fields persist between calls, so each step covers just the stretch
 * since the last one.
 */
#include "engine/tween/detail/SequenceTween.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

SequenceTween::SequenceTween(TweenManager& manager) : TweenBase(manager, 0, Ease::Linear) {}

void SequenceTween::Place(double atTime, std::unique_ptr<TweenBase> child) {
    // Attaching comes before TotalDuration is read: it cuts endless loops to one, without which
    // the item's end would be infinite.
    child->AttachTo(*this);
    Item item;
    item.start = std::max(0.0, atTime);
    item.end = item.start + child->TotalDuration();
    item.tween = std::move(child);
    _lastPlaced = item.start;
    Insert(std::move(item));
}

void SequenceTween::PlaceCallback(double atTime, std::function<void()> callback) {
    Item item;
    item.start = item.end = std::max(0.0, atTime);
    item.callback = std::move(callback);
    Insert(std::move(item));
}

void SequenceTween::AppendInterval(double seconds) {
    SetCycleDuration(CycleDuration() + std::max(0.0, seconds));
}

void SequenceTween::Insert(Item item) {
    // The timeline only grows: a child at 1 lasting 2 stretches a length of 2.5 to 3.
    SetCycleDuration(std::max(CycleDuration(), item.end));
    const auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    _items.insert(at, std::move(item));
}

void SequenceTween::GoTo(double position, bool fireCallbacks) {
    position = std::clamp(position, 0.0, TotalDuration());
    if (position <= 0 && !fireCallbacks) {
        // Silent rewind to the very start (a parent restarting its loop).
        RewindChildren();
        _loop = 0;
        _raw = 0;
        _beforeStart = true;
        SetElapsed(0);
        return;
    }
    const double length = CycleDuration();
    const double t = position - Delay();
    if (t < 0) {
        // Inside the delay: nothing plays; coming back here passes the start again.
        if (_loop != 0 || _raw != 0) Walk(0, 0, fireCallbacks);
        _beforeStart = true;
        SetElapsed(position);
        return;
    }
    // A sequence of zero length keeps loop 0 and time 0; its items then play in the first pass,
    // which includes its starting point.
    std::int64_t loop = 0;
    double raw = 0;
    if (length > 0) {
        // With length 2, t = 5 gives loop 2 at time 1, while t = 4 first gives loop 2 at 0 and is
        // then moved to loop 1 at 2.
        loop = static_cast<std::int64_t>(std::floor(t / length));
        raw = t - static_cast<double>(loop) * length;
        // A loop boundary belongs to the loop that ends there: the rewind waits for the next step.
        if (raw <= 0 && loop > 0) {
            loop -= 1;
            raw = length;
        }
        // Rounding may yield an index one too high; with 3 loops the playhead then rests at the
        // end of loop 2.
        if (!InfiniteLoops() && loop >= Loops()) {
            loop = Loops() - 1;
            raw = length;
        }
        raw = std::clamp(raw, 0.0, length);
    }
    Walk(loop, raw, fireCallbacks);
    SetElapsed(position);
}

double SequenceTween::NextActionPosition() const {
    if (Loops() != 1 || GetEase() != Ease::Linear || !TargetAlive()) return Elapsed();
    const double delay = Delay();
    if (Elapsed() < delay) return delay;
    double next = TotalDuration();
    for (const Item& item : _items) {
        // What the playhead has passed is not visited again while it moves forwards.
        if (item.end < _raw || (item.end == _raw && !_beforeStart)) continue;
        if (!item.tween) {
            next = std::min(next, delay + item.start);
        } else if (item.tween->TargetAlive()) {
            // The child answers on its own clock: with a delay of 1, a start of 2 and a child
            // action at 0.5, the result is 3.5.
            next = std::min(next, delay + item.start + item.tween->NextActionPosition());
        }
    }
    return next;
}

void SequenceTween::Walk(std::int64_t targetLoop, double targetRaw, bool fire) {
    const double length = CycleDuration();
    const bool restart = GetLoopType() == LoopType::Restart;
    while (_loop < targetLoop) {
        // Each loop is played to its edge before the next begins, so a large step skips no
        // callbacks. With length 2, going from loop 0 at 1.5 to loop 2 at 0.5 walks 1.5 to 2, 0 to
        // 2, then 0 to 0.5.
        WalkRaw(length, fire);
        if (AbortRequested()) return;
        ++_loop;
        _raw = 0;
        // Yoyo leaves _beforeStart false: a callback at time 0 fired when loop 1 ran back to 0,
        // and loop 2 must not fire it again.
        if (restart) {
            RewindChildren();
            _beforeStart = true;
        }
    }
    while (_loop > targetLoop) {
        WalkRaw(0, fire);
        if (AbortRequested()) return;
        --_loop;
        _raw = length;
        // Entering an earlier loop from its end needs the children in their end state before they
        // are walked backwards.
        if (restart) FastForwardChildren();
    }
    WalkRaw(targetRaw, fire);
}

void SequenceTween::WalkRaw(double targetRaw, bool fire) {
    // Both ends are mapped before _raw changes and under the same _loop, whose parity decides the
    // direction.
    const double from = Timeline(_raw);
    const double to = Timeline(targetRaw);
    const bool includeFrom = _beforeStart;
    _raw = targetRaw;
    _beforeStart = false;
    WalkLocal(from, to, includeFrom, fire);
}

double SequenceTween::Timeline(double raw) const {
    const double length = CycleDuration();
    if (length <= 0) return 0;
    const bool backwards = GetLoopType() == LoopType::Yoyo && _loop % 2 == 1;
    const double x = backwards ? length - raw : raw;
    if (GetEase() == Ease::Linear) return x;
    return length * Evaluate(GetEase(), static_cast<float>(x / length));
}

void SequenceTween::WalkLocal(double from, double to, bool includeFrom, bool fire) {
    if (to > from || (to == from && includeFrom)) {
        // Forwards over (from, to], or [from, to] when the pass starts here.
        auto reached = [&](double time) { return time > from || (includeFrom && time >= from); };
        // Going from 1 to 3, a child over 0 to 1 is left alone, one over 2 to 5 is rendered at its
        // time 1, and a callback at 3 fires but one at 1 does not.
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Item& item = _items[i];
            if (item.tween) {
                if (item.start <= to && reached(item.end)) Render(item, to - item.start, fire, true);
            } else if (fire && item.callback && item.start <= to && reached(item.start)) {
                item.callback();
            }
            if (AbortRequested()) return;
        }
    } else if (to < from) {
        // Backwards over [to, from).
        for (std::size_t i = _items.size(); i-- > 0;) {
            Item& item = _items[i];
            if (item.tween) {
                // Moving from 4 back to 1 gives a child that starts at 2 a local time of -1, which
                // Render clamps to 0, its start.
                if (item.start < from && item.end >= to) Render(item, to - item.start, fire, false);
            } else if (fire && item.callback && item.start < from && item.start >= to) {
                item.callback();
            }
            if (AbortRequested()) return;
        }
    }
}

void SequenceTween::Render(Item& item, double local, bool fire, bool forwards) {
    TweenBase& child = *item.tween;
    if (!child.TargetAlive()) return;
    const double total = child.TotalDuration();
    local = std::clamp(local, 0.0, total);
    // Read before the flag is updated, so completion is reported on arriving at the end and not
    // again while the child stays there.
    const bool wasAtEnd = item.atEnd;
    child.GoTo(local, fire);
    item.touched = true;
    item.atEnd = local >= total;
    if (fire && forwards && item.atEnd && !wasAtEnd) child.NotifyNestedComplete();
}

void SequenceTween::RewindChildren() {
    // Newest first, so where two children drive the same value, the earlier child's start value is
    // written last.
    for (std::size_t i = _items.size(); i-- > 0;) {
        Item& item = _items[i];
        if (!item.tween || !item.touched || !item.tween->TargetAlive()) continue;
        item.tween->GoTo(0, false);
        item.atEnd = false;
    }
}

void SequenceTween::FastForwardChildren() {
    // Oldest first, so later children have the last word, as at the end of a forward pass.
    // Children not yet touched are moved too.
    for (Item& item : _items) {
        if (!item.tween || !item.tween->TargetAlive()) continue;
        item.tween->GoTo(item.tween->TotalDuration(), false);
        item.touched = true;
        item.atEnd = true;
    }
}

}  // namespace engine::detail
