/*
 * Checks that a TimerRef acts on a pooled handle only while the handle still serves the owner the
 * ref was made for. The pool hands the same TimeHandle object out again once it has ended, so a
 * ref tells owners apart by the handle's generation. A ref whose generation or pool has gone reads
 * as ended, and its calls do nothing. The fixture prepares one recycled handle with a stale ref to
 * it, and the plain tests cover finishing, a destroyed pool and the wrap of the generation
 * counter.
 */
#include "framework/timer/TimerRef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "framework/timer/TimeHandle.h"
#include "framework/timer/TimeHandlePool.h"

namespace {

using GameTimer::EHandleState;
using GameTimer::TimeHandle;
using GameTimer::TimeHandlePool;
using GameTimer::TimerRef;

// The old owner's handle ended and went back to the pool; the next Get hands the same object to
// a new owner, whose countdown must not be touched through the old owner's ref.
class RecycledHandle : public ::testing::Test {
protected:
    void SetUp() override {
        TimeHandle& old = pool.Get().Start(1);
        stale = TimerRef(old);
        old.Stop();
        TimeHandle& handle = pool.Get().Start(5);
        // The tests depend on this: with a different object the stale ref could not reach the new
        // owner's countdown at all.
        ASSERT_EQ(&handle, &old);
        owner = &handle;
        // Attached after the second Get, so the lists record only what happens to the new owner's
        // timer.
        owner->onEnd.Attach([this](TimeHandle&, bool byStop) { ends.push_back(byStop); });
        owner->onPause.Attach([this](TimeHandle&, bool paused) { pauses.push_back(paused); });
    }

    TimeHandlePool pool;
    TimerRef stale;
    TimeHandle* owner = nullptr;
    std::vector<bool> ends;
    std::vector<bool> pauses;
};

TEST_F(RecycledHandle, AStaleRefStopsNothingAndTheNewOwnersTimerKeepsRunning) {
    stale.Stop();
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(pool.Working(*owner));
    EXPECT_EQ(owner->State(), EHandleState::Run);
    pool.Advance(1, 1);
    // 5 minus the 1 advanced, so the stale Stop left the countdown alone.
    EXPECT_FLOAT_EQ(owner->CurrentTime(), 4);

    // The new owner's own ref still stops it.
    TimerRef(*owner).Stop();
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(RecycledHandle, AStalePauseChangesNothing) {
    stale.SetPause(true);
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(owner->Pause());
    pool.Advance(1, 1);
    EXPECT_FLOAT_EQ(owner->CurrentTime(), 4);

    const TimerRef current(*owner);
    current.SetPause(true);
    // Paused, so the value stays at 4; the step after resuming takes it to 3.
    pool.Advance(1, 1);
    EXPECT_FLOAT_EQ(owner->CurrentTime(), 4);
    current.SetPause(false);
    pool.Advance(1, 1);
    EXPECT_FLOAT_EQ(owner->CurrentTime(), 3);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(RecycledHandle, AStaleRefReadsAsEndedWhileTheNewOnesDoesNot) {
    EXPECT_TRUE(stale.IsEnded());
    EXPECT_EQ(stale.Get(), nullptr);
    const TimerRef current(*owner);
    EXPECT_FALSE(current.IsEnded());
    EXPECT_EQ(current.Get(), owner);
    EXPECT_NE(stale, current);
    EXPECT_EQ(current, TimerRef(*owner));
}

TEST(TimerRef, ReadsAsEndedFromTheMomentItsHandleStartsFinishing) {
    EXPECT_TRUE(TimerRef().IsEnded());

    TimeHandlePool pool;
    TimeHandle& unstarted = pool.Get();
    EXPECT_FALSE(TimerRef(unstarted).IsEnded());  // handed out, not started yet
    unstarted.Start(1);

    const TimerRef ref(unstarted);
    std::vector<bool> ends;
    bool endedInsideOnEnd = false;
    unstarted.onEnd.Attach([&](TimeHandle&, bool byStop) {
        ends.push_back(byStop);
        endedInsideOnEnd = ref.IsEnded();
        ref.Stop();  // unlike TimeHandle::Stop, this does not run onEnd again
    });
    pool.Advance(1, 1);
    EXPECT_TRUE(endedInsideOnEnd);
    // One entry, false for a countdown that ran out: the Stop inside the callback added no second
    // one.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(ref.IsEnded());
    EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST(TimerRef, ARefOutlivingItsPoolReadsAsEnded) {
    TimerRef ref;
    {
        auto pool = std::make_unique<TimeHandlePool>();
        ref = TimerRef(pool->Get().Start(5));
        EXPECT_FALSE(ref.IsEnded());
    }
    // A new pool (perhaps at the same address) with a handle of the same Id is another pool.
    TimeHandlePool next;
    TimeHandle& handle = next.Get().Start(5);
    // With Id and generation as a first handle has them, only the pool itself can tell the old ref
    // from this handle.
    ASSERT_EQ(handle.Id(), 1);
    ASSERT_EQ(handle.Generation(), 1u);
    EXPECT_TRUE(ref.IsEnded());
    ref.Stop();
    EXPECT_TRUE(next.Working(handle));
}

TEST(TimerRef, TheGenerationWrapsPastZeroAndStaleRefsStayStale) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(1);
    EXPECT_EQ(handle.Generation(), 1u);
    // Puts the counter at its largest value, so the Stop below has to wrap it to 1.
    handle.SetGenerationForTests(std::numeric_limits<uint32_t>::max());
    const TimerRef last(handle);
    handle.Stop();
    EXPECT_EQ(handle.Generation(), 1u);  // 0 is never handed out

    TimeHandle& again = pool.Get().Start(1);
    ASSERT_EQ(&again, &handle);
    const TimerRef wrapped(again);
    EXPECT_TRUE(last.IsEnded());
    EXPECT_FALSE(wrapped.IsEnded());
    last.Stop();
    EXPECT_TRUE(pool.Working(again));
    EXPECT_NE(TimerRef(), wrapped);
    wrapped.Stop();
    // Each end moves the generation on, here from 1 to 2, which is what makes wrapped stale.
    EXPECT_EQ(again.Generation(), 2u);
    EXPECT_TRUE(wrapped.IsEnded());
}

}  // namespace
