#pragma once
// Timer: the scene object that drives the game's countdown handles. Placed in the start-up
// scene; while it is enabled its frame pass (TimeHandlePool::Advance with this frame's scaled and
// unscaled deltas) runs once per frame in FramePhase::Timer. The handles themselves live in the
// program-wide TimeHandlePool, so they outlast a Timer object that is replaced. A callback that
// throws ends that frame's pass (logged as an exception); the frame itself goes on.
//
//   Timer::Get()->Start(2).onEnd.Attach(this, &View::OnDelay);   // one-shot delay
//   Timer::Get()->StartByFrame(2).onEnd.Attach(...);             // two frames later
//
// A holder that keeps a handle across frames (to stop or pause it later) keeps a TimerRef to it
// rather than the pointer Get returns: the pointer may name somebody else's timer after the
// handle ended.

#include "framework/common/MonoSingleton.h"
#include "framework/timer/TimeHandle.h"
#include "framework/timer/TimeHandlePool.h"
#include "framework/timer/TimerRef.h"

namespace engine {
class Runtime;
}

namespace GameTimer {

class Timer : public MonoSingleton<Timer> {
public:
    // A handle for the caller (see TimeHandlePool::Get), or null with the singleton's error log
    // when no Timer object exists.
    static TimeHandle* Get();
    static void Recover(TimeHandle& handle);
    static bool Working(const TimeHandle& handle);

    // Forgets the instance and empties the handle pool. Tests only.
    static void ResetState();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Runtime* _runtime = nullptr;
    int _passToken = 0;
};

}  // namespace GameTimer
