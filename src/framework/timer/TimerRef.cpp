/*
 * Turns a ref's three numbers back into a handle on each use, so no pointer is kept between calls.
 */
#include "framework/timer/TimerRef.h"

#include "framework/timer/TimeHandle.h"
#include "framework/timer/TimeHandlePool.h"

namespace GameTimer {

TimerRef::TimerRef(const TimeHandle& handle)
    : _pool(handle._pool.Serial()), _id(handle.Id()), _generation(handle.Generation()) {}

TimeHandle* TimerRef::Resolve() const {
    TimeHandle* handle = TimeHandlePool::FindHandle(_pool, _id);
    // The generation rules out a recycled handle; the End state rules out one that is finishing
    // but still has its old generation.
    if (handle == nullptr || handle->Generation() != _generation || handle->State() == EHandleState::End) return nullptr;
    return handle;
}

const TimeHandle* TimerRef::Get() const { return Resolve(); }

void TimerRef::Stop() const {
    if (TimeHandle* handle = Resolve()) handle->Stop();
}

void TimerRef::SetPause(bool pause) const {
    if (TimeHandle* handle = Resolve()) handle->SetPause(pause);
}

}  // namespace GameTimer
