#pragma once
// Idle frames: what a headless loop that jumps its clock asks every time source.
//
// When nothing needs the very next frame, the loop passes over the frames in which every source
// would only count time and runs the first frame in which one of them acts. To stay exactly what
// fixed steps give, each source answers two questions with the same arithmetic its frame hook
// uses:
//   FramesUntilDue(steps, limit)  the number of the next frame that does more than count time,
//                                 counting the coming frame as 1; it may answer early (a frame
//                                 run for nothing costs only time) but never late. It looks at
//                                 most `limit` frames ahead: any answer >= limit means "not
//                                 before then". kNeverDue: nothing happens on its own.
//   PassIdleFrames(steps, frames) `frames` (fewer than it answered) frames go by at once: its
//                                 counters move as that many frame hooks would have moved them.
// A source that cannot tell answers 1, so the loop steps frame by frame.

#include <limits>

namespace engine {

// The steps every passed frame has: the time scale cannot change while nothing runs.
struct IdleSteps {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
};

inline constexpr int kNeverDue = std::numeric_limits<int>::max();

// The first frame (1, 2, …; at most `limit`) at which `counter`, moved by `step` each frame as
// `advance` moves it, makes `due` true; `limit` when not before then.
template <class Counter, class Advance, class Due>
int FirstDueFrame(Counter counter, int limit, Advance advance, Due due) {
    for (int frame = 1; frame < limit; ++frame) {
        advance(counter);
        if (due(counter)) return frame;
    }
    return limit;
}

}  // namespace engine
