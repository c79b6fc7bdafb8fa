#pragma once
// RoutineScheduler: the list of started routines of one Runtime and the per-frame pass that
// resumes them (FramePhase::Routines). Owned by the Runtime; game code starts and stops routines
// through Component (StartRoutine, StopRoutine, StopAllRoutines) and RoutineHandle, not here.

#include <memory>
#include <vector>

#include "engine/core/IdleFrames.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Registers the routine on `host` and runs it to its first suspending co_await. The caller
    // (Component::StartRoutine) has checked that the host may run routines.
    RoutineHandle Start(Component& host, Routine routine);

    // Stops every routine hosted by `host`.
    void StopAll(const Component& host);

    // One frame pass: tests each routine's innermost wait against this frame's clock and resumes
    // the ready ones, in start order. Routines started during the pass wait for the next one.
    void Step(const FrameClock& clock);

    // For a headless clock that jumps (IdleFrames.h): the first coming frame in which a routine
    // resumes, and the passing of idle frames. A routine polling a condition is due every frame.
    int FramesUntilDue(const IdleSteps& steps, int limit) const;
    void PassIdleFrames(const IdleSteps& steps, int frames);

    // Routines started and not yet ended.
    int RunningCount() const;

private:
    static bool IsReady(detail::RoutineWait& wait, const FrameClock& clock);
    // Whether the routine's wait is tested in the frame pass at all.
    static bool Waiting(const detail::RoutineState& state);
    static bool PollsTrue(const detail::RoutineWait& wait);

    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
};

}  // namespace engine
