#pragma once
// TimerRef: what a holder keeps of a timer handle across frames. Handles are pooled and handed
// out again after they end, so a raw TimeHandle* kept in a field may by then be somebody else's
// timer. A TimerRef names one hand-out of a handle (the handle's pool, its Id and the generation
// it had when the ref was taken); once that hand-out ends, the ref goes stale and every
// operation on it is a harmless no-op.
//
//     GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
//     handle->Start(8).onEnd.Attach(this, &Dialog::OnTimeout);
//     _timeout = GameTimer::TimerRef(*handle);
//     ...
//     _timeout.Stop();   // stops our countdown, or nothing once it has ended
//
// Ended: a ref reads as ended from the moment its handle starts finishing (while its onEnd
// callbacks run), after it was recycled, and when it is empty (default-constructed) or its pool
// is gone. Stopping an ended ref therefore never re-runs onEnd, whereas TimeHandle::Stop called
// from inside onEnd does.
//
// Generations wrap after 2^32 - 1 hand-outs of one handle (skipping 0, which no hand-out
// carries); a ref kept that long could name a later hand-out again.
//
// A small value: copy it freely. Game thread only.

#include <cstdint>

namespace GameTimer {

class TimeHandle;

class TimerRef {
public:
    // Names nothing; reads as ended.
    TimerRef() = default;
    // Names the handle's current hand-out.
    explicit TimerRef(const TimeHandle& handle);

    // The handle while this hand-out has not started finishing (not started yet, running or
    // paused); null once it has.
    const TimeHandle* Get() const;
    bool IsEnded() const { return Get() == nullptr; }

    // TimeHandle::Stop / SetPause of the handle while the hand-out has not ended; otherwise
    // nothing.
    void Stop() const;
    void SetPause(bool pause) const;

    // Refs are equal when they name the same hand-out of the same handle.
    bool operator==(const TimerRef&) const = default;

private:
    TimeHandle* Resolve() const;

    uint32_t _pool = 0;  // pool serials start at 1
    int32_t _id = 0;
    uint32_t _generation = 0;
};

}  // namespace GameTimer
