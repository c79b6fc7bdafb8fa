/*
 * Steps a TimeHandlePool by hand and checks how it lends out, advances and takes back handles. Get
 * puts a handle on the working list, reusing the one that has been idle longest before it makes a
 * new one; stopping or running out returns the handle to the idle list without its callbacks.
 * Advance takes the scaled step first and the unscaled one second, and callbacks may start or stop
 * handles while it runs. The tests therefore record the order of calls and the time left, which
 * show how often each handle was visited.
 */
#include "framework/timer/TimeHandlePool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using GameTimer::EHandleState;
using GameTimer::TimeHandle;
using GameTimer::TimeHandlePool;

TEST(TimeHandlePool, NewHandlesAreNumberedAndEndedOnesComeBackOldestFirst) {
    TimeHandlePool pool;
    TimeHandle& a = pool.Get().Start(1);
    TimeHandle& b = pool.Get().Start(1);
    EXPECT_EQ(a.Id(), 1);
    EXPECT_EQ(b.Id(), 2);
    EXPECT_EQ(a.loopCount, 1);
    EXPECT_TRUE(a.useTimeScale);

    // Stopped in the reverse of their id order, so getting b back first can only come from the
    // order in which they became idle.
    b.Stop();
    a.Stop();
    EXPECT_EQ(&pool.Get(), &b);  // b became idle first
    EXPECT_EQ(&pool.Get(), &a);
    // Both idle handles are in use again by now, so this Get has to make a third.
    EXPECT_EQ(pool.Get().Id(), 3);
    EXPECT_EQ(pool.HandleMaxId(), 3);
    EXPECT_EQ(pool.WorkingCount(), 3u);
    EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST(TimeHandlePool, ARecycledHandleKeepsItsSettingsUntilStarted) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(4);
    handle.loopCount = 3;
    handle.useTimeScale = false;
    handle.Stop();

    TimeHandle& again = pool.Get();
    ASSERT_EQ(&again, &handle);
    EXPECT_EQ(again.Id(), 1);
    EXPECT_EQ(again.State(), EHandleState::None);
    EXPECT_EQ(again.loopCount, 3);
    EXPECT_FALSE(again.useTimeScale);
    EXPECT_FLOAT_EQ(again.Time(), 4);
    EXPECT_EQ(again.onEnd.Count(), 0u);  // callbacks went with the last user

    // Start puts loopCount back to 1 and useTimeScale back to true. Code that wants other values
    // has to set them after Start, or they are lost.
    again.Start(1);
    EXPECT_EQ(again.loopCount, 1);
    EXPECT_TRUE(again.useTimeScale);
}

TEST(TimeHandlePool, AnUnstartedHandleEndsAtTheNextPass) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get();
    std::vector<bool> ends;
    handle.onEnd.Attach([&ends](TimeHandle&, bool byStop) { ends.push_back(byStop); });
    // A new handle has no time left, so the first pass ends it. That counts as running out, hence
    // the false for byStop.
    pool.Advance(0.016f, 0.016f);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(pool.Working(handle));
}

TEST(TimeHandlePool, RecoverAndStopOfAnIdleHandleDoNothing) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(1);
    handle.Stop();
    ASSERT_EQ(pool.IdleCount(), 1u);
    // A second entry in the idle list would let two later Gets hand the same handle to two users.
    handle.Stop();
    pool.Recover(handle);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(pool.WorkingCount(), 0u);

    TimeHandlePool other;
    TimeHandle& foreign = other.Get().Start(1);
    // The handle belongs to the other pool, so this one must leave it alone and it goes on working
    // there.
    pool.Recover(foreign);
    EXPECT_TRUE(other.Working(foreign));
}

// The pass visits the same index again whenever the number of working handles changed.
TEST(TimeHandlePool, FramePassRevisitsTheIndexWhenTheCountChanges) {
    TimeHandlePool pool;
    std::vector<std::string> order;
    auto track = [&order](const std::string& name) {
        return [&order, name](TimeHandle&, float) { order.push_back(name); };
    };

    // A ends in this pass: B slides into its place and is still advanced in the same pass.
    TimeHandle& a = pool.Get().Start(0.5f);
    TimeHandle& b = pool.Get().Start(5);
    a.onUpdate.Attach(track("a"));
    b.onUpdate.Attach(track("b"));
    pool.Advance(1, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pool.WorkingCount(), 1u);

    // B starts C during its advance: C (appended) runs in this pass, and B is visited twice.
    order.clear();
    bool started = false;
    b.onUpdate.Attach([&](TimeHandle&, float) {
        if (started) return;
        started = true;
        TimeHandle& c = pool.Get().Start(5);
        c.onUpdate.Attach(track("c"));
    });
    // Index 0 is b, whose callback raises the count from 1 to 2; index 0 is visited again, now
    // without a change, and then index 1 is c.
    pool.Advance(1, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "b", "c"}));
    // 5 - 1 in the first pass and - 2 in the second, because the repeated visit takes a whole step
    // again.
    EXPECT_FLOAT_EQ(b.CurrentTime(), 2);
}

TEST(TimeHandlePool, StoppingALaterHandleFromACallbackSkipsIt) {
    TimeHandlePool pool;
    TimeHandle& first = pool.Get().Start(10);
    TimeHandle& second = pool.Get().Start(10);
    int secondUpdates = 0;
    second.onUpdate.Attach([&secondUpdates](TimeHandle&, float) { ++secondUpdates; });
    TimeHandle* toStop = &second;
    first.onUpdate.Attach([&toStop](TimeHandle&, float) {
        // The pointer is cleared before Stop runs, so the second visit to this handle finds null
        // and does not stop anything again.
        if (toStop) std::exchange(toStop, nullptr)->Stop();
    });
    pool.Advance(1, 1);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_FLOAT_EQ(first.CurrentTime(), 8);  // visited again after the count changed
    EXPECT_EQ(pool.WorkingCount(), 1u);
}

TEST(TimeHandlePool, ACallbackErrorLeavesThePassAndLaterHandlesWait) {
    TimeHandlePool pool;
    TimeHandle& failing = pool.Get().Start(10);
    TimeHandle& later = pool.Get().Start(10);
    bool fail = true;
    failing.onUpdate.Attach([&fail](TimeHandle&, float) {
        if (fail) throw std::runtime_error("callback failed");
    });
    // The error passes straight through Advance, so the handle after the failing one is not
    // reached and keeps its 10 s.
    EXPECT_THROW(pool.Advance(1, 1), std::runtime_error);
    EXPECT_FLOAT_EQ(later.CurrentTime(), 10);
    fail = false;
    pool.Advance(1, 1);
    EXPECT_FLOAT_EQ(later.CurrentTime(), 9);
    // 10 - 2 = 8: the step was already taken off in the pass that threw, before onUpdate ran.
    EXPECT_FLOAT_EQ(failing.CurrentTime(), 8);
}

TEST(TimeHandlePool, PausedAndEndingHandlesAreSkippedWhileNoneOnesAdvance) {
    TimeHandlePool pool;
    TimeHandle& paused = pool.Get().Start(3);
    paused.SetPause(true);
    TimeHandle& unstarted = pool.Get();
    unstarted.AddTime(3);  // a None handle with time left still counts
    pool.Advance(1, 1);
    EXPECT_FLOAT_EQ(paused.CurrentTime(), 3);
    EXPECT_FLOAT_EQ(unstarted.CurrentTime(), 2);
    // Counting down does not turn a None handle into a running one; 3 - 1 leaves 2 and the state
    // as it was.
    EXPECT_EQ(unstarted.State(), EHandleState::None);
}

}  // namespace
