#pragma once
// TimeHandle: one pooled countdown, counting seconds (scaled or real time) or frames, once, a
// number of loops, or until stopped. Handles belong to the TimeHandlePool that made them and are
// reused: a handle is its user's only from Timer::Get until it ends or is stopped; after onEnd
// it may be handed to somebody else. A holder that keeps it across frames keeps a TimerRef
// (TimerRef.h), which knows the hand-out it was taken from and goes stale when that one ends.
// Every hand-out has its own generation: the handle takes a new one when it returns to its pool.
// Advanced by the timer's frame pass; every callback runs on the game thread, inside that pass
// or inside the call that caused it (Start, SetPause, Stop).
//
// Typical use: Timer::Get()->Start(8).onEnd.Attach(this, &Dialog::OnTimeout);

#include <cstdint>
#include <string>

#include "framework/common/MulticastDelegate.h"
#include "framework/timer/EHandleState.h"

namespace GameTimer {

class TimeHandlePool;
class TimerRef;

class TimeHandle {
public:
    // Only a pool makes handles.
    class PoolKey {
        friend class TimeHandlePool;
        PoolKey() = default;
    };
    TimeHandle(PoolKey, int32_t id, TimeHandlePool& pool) : _id(id), _pool(pool) {}
    TimeHandle(const TimeHandle&) = delete;
    TimeHandle& operator=(const TimeHandle&) = delete;

    // ---- Starting ----------------------------------------------------------------------------

    // Counts `time` seconds: resets the loop settings (loopCount 1, useTimeScale true, not
    // paused), calls onStart, then runs. Set loopCount / useTimeScale after this call.
    TimeHandle& Start(float time);
    // Counts `frame` frame passes; onStart still sees a seconds handle.
    TimeHandle& StartByFrame(int32_t frame);

    // Ends the handle now: onEnd(handle, true), then it is cleared and returns to the pool.
    // Calling it again from inside onEnd runs onEnd once more before the handle is recycled.
    void Stop();

    // Lengthens the loop (and, with applyCurrent, what is left of it). Ignored while ending.
    void AddTime(float add, bool applyCurrent = true);
    void AddTimeByFrame(int32_t add, bool applyCurrent = true);

    // Holding: a paused handle does not count. Setting the current value does nothing;
    // otherwise onPause(handle, paused) runs and the state becomes Pause or Run.
    bool Pause() const { return _pause; }
    void SetPause(bool pause);

    // ---- Reading -----------------------------------------------------------------------------

    EHandleState State() const { return state; }
    // 1, 2, 3… in creation order; kept across reuse.
    int32_t Id() const { return _id; }
    bool IsFrameTimer() const { return _isFrameTimer; }
    // Length of one loop, and what is left of the current one (seconds, or frames).
    float Time() const { return _time; }
    float CurrentTime() const { return _currentTime; }
    int32_t CurrentLoopCount() const { return currentLoopCount; }
    // The current hand-out: 1 for a new handle, one more (never 0) each time it is recycled.
    uint32_t Generation() const { return _generation; }

    // What is left as "h:m:s" / "m:s" in plain decimals (1 h 2 min 5.5 s gives "1:2:5"; ToMMSS
    // does not wrap minutes: 125 s gives "2:5"). Frame handles give "-:-:-" / "-:-".
    std::string ToHHMMSS(char c = ':') const;
    std::string ToMMSS(char c = ':') const;

    // ---- Settings and callbacks (public by design) -------------------------------------------

    // Loops to run; a negative value loops until stopped.
    int32_t loopCount = 1;
    // true: seconds follow the scaled game time; false: real time.
    bool useTimeScale = true;

    MulticastDelegate<void(TimeHandle&)> onStart;
    // Every advance, with the step (seconds, or 1 for frame handles).
    MulticastDelegate<void(TimeHandle&, float)> onUpdate;
    // When the whole-second part of what is left changes; gets the whole seconds before the advance.
    MulticastDelegate<void(TimeHandle&, int32_t)> onSecond;
    MulticastDelegate<void(TimeHandle&, bool)> onPause;
    // When a loop ends and another begins; gets the loops completed.
    MulticastDelegate<void(TimeHandle&, int32_t)> onLoop;
    // When the handle finishes: false when it ran out, true when stopped.
    MulticastDelegate<void(TimeHandle&, bool)> onEnd;

    // Lets a test reach the generation wrap without 2^32 hand-outs. Tests only.
    void SetGenerationForTests(uint32_t generation) { _generation = generation; }

private:
    friend class TimeHandlePool;
    friend class TimerRef;

    // One step of the frame pass: seconds for time handles (frame handles count 1).
    void Advance(float step);
    // For a headless clock that jumps: the first coming pass (1, 2, …) with `step` in which a
    // callback may run, at most `limit`; and `passes` such passes in which none runs.
    int PassesUntilDue(float step, int limit) const;
    void PassIdle(float step, int passes);
    void EndLoop();
    void StopInternal(bool formStop);
    void Dispose();
    // Called by the pool when the handle goes back to it.
    void NextGeneration();

    EHandleState state = EHandleState::None;
    const int32_t _id;
    bool _isFrameTimer = false;
    float _time = 0;
    float _currentTime = 0;
    int32_t currentLoopCount = 0;
    bool _pause = false;
    uint32_t _generation = 1;
    TimeHandlePool& _pool;
};

}  // namespace GameTimer
