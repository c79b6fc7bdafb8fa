#pragma once
// Sequence: a handle to a timeline of tweens and callbacks that plays as one tween.
//
//     Sequence s = Sequence::Create();
//     s.Append(Tween::To(getX, setX, 150.0f, 0.2f))       // 0.0 – 0.2
//      .Join(Tween::To(getScale, setScale, 1.0f, 0.2f))     // 0.0 – 0.2, beside the one before
//      .AppendCallback([] { BringToFront(); })              // at 0.2
//      .Append(Tween::To(getX, setX, 0.0f, 0.2f));          // 0.2 – 0.4
//
// Building:
//   - Append puts a tween after everything placed so far (at the current length); Join puts it at
//     the start of the tween placed last; Insert at a given time. A tween occupies its delay plus
//     its duration × loops (endless loops count as one).
//   - Only a new tween that has not been updated yet and is in no other sequence can be placed; the
//     sequence takes it over. Build a sequence before its first update; later placing is refused
//     with an error (the timeline is fixed once it plays).
//   - Sequences nest: a sequence can be appended to another like any tween.
// Playing:
//   - It starts at once, like any tween, and takes loops, delay, easing (default Linear; applied
//     to the whole timeline), scaled or unscaled time, and callbacks through the TweenHandle
//     calls. Its children follow its clock; their own SetUpdate is ignored.
//   - Each callback fires exactly once every time the playhead passes its time, whatever the frame
//     step; callbacks at time 0 fire on the first update, callbacks at the end before the
//     sequence's completion callback.
//   - Killing the sequence kills its children with it; the children's handles then read inactive.

#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

namespace detail {
class SequenceTween;
}

class Sequence : public TweenHandle {
public:
    // An empty handle; use Create.
    Sequence() = default;

    // A new, empty sequence in the current TweenManager (inactive handle, error logged, if none).
    static Sequence Create();

    Sequence Append(TweenHandle tween) const;
    Sequence Join(TweenHandle tween) const;
    Sequence Insert(float atTime, TweenHandle tween) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atTime, std::function<void()> callback) const;
    // Lengthens the timeline by `seconds` of waiting.
    Sequence AppendInterval(float seconds) const;

private:
    enum class Where { End, LastPlaced, At };

    explicit Sequence(TweenHandle handle) : TweenHandle(handle) {}
    // The sequence if it may still be built, else null after logging why.
    detail::SequenceTween* Editable(const char* what) const;
    void Place(const char* what, Where where, float atTime, TweenHandle tween) const;
};

// `co_await sequence` in a Routine, as for any TweenHandle.
template <>
struct RoutineAwait<Sequence> {
    static bool Done(const Sequence& sequence) { return !sequence.IsActive(); }
};

}  // namespace engine
