/*
 * Checks how a single TimeHandle counts down in seconds or frames, loops, pauses, ends and writes
 * out the time it has left. The handles come from a TimeHandlePool and move only when Advance is
 * called, so each test picks its steps and can work out the remaining time. Callbacks collect
 * their arguments in lists; onEnd gets true after Stop and false when the time ran out. An ended
 * handle leaves the working list, which is how PassesUntilEnd notices the end.
 */
#include "framework/timer/TimeHandle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/timer/TimeHandlePool.h"

namespace {

using GameTimer::EHandleState;
using GameTimer::TimeHandle;
using GameTimer::TimeHandlePool;

// Runs frame passes until the handle leaves the working list; returns how many it took.
int PassesUntilEnd(TimeHandlePool& pool, TimeHandle& handle, float scaled, float unscaled, int limit = 1000) {
    for (int pass = 1; pass <= limit; ++pass) {
        pool.Advance(scaled, unscaled);
        if (!pool.Working(handle)) return pass;
    }
    // Still working after the last allowed pass; the endless loop below is recognised by this
    // value.
    return -1;
}

struct ScaleCase {
    bool useTimeScale;
    int expectedPasses;
};

class TimeScaleCases : public ::testing::TestWithParam<ScaleCase> {};

// Time scale 2: each pass is 0.25 s of real time and 0.5 s of game time.
TEST_P(TimeScaleCases, SecondsFollowScaledOrRealTime) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(2);
    // Has to follow Start, which would set it back to true.
    handle.useTimeScale = GetParam().useTimeScale;
    EXPECT_EQ(PassesUntilEnd(pool, handle, 0.5f, 0.25f), GetParam().expectedPasses);
}

// 2 s in scaled steps of 0.5 s take 4 passes, in real steps of 0.25 s they take 8.
INSTANTIATE_TEST_SUITE_P(Scale, TimeScaleCases, ::testing::Values(ScaleCase{true, 4}, ScaleCase{false, 8}));

TEST(TimeHandle, FrameHandleEndsOnItsSecondAdvanceCountingOnePerFrame) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().StartByFrame(2);
    std::vector<float> steps;
    handle.onUpdate.Attach([&steps](TimeHandle&, float step) { steps.push_back(step); });
    // Both step sizes are ignored: a frame handle loses 1 in each pass, 2 → 1 → 0, and ends in the
    // second.
    EXPECT_EQ(PassesUntilEnd(pool, handle, 0.7f, 0.3f), 2);
    EXPECT_EQ(steps, (std::vector<float>{1.0f, 1.0f}));
}

TEST(TimeHandle, StartByFrameStillLooksLikeASecondsHandleToOnStart) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get();
    // Begins as true, so the false below proves that the callback ran.
    bool frameDuringStart = true;
    // onStart runs inside StartByFrame before the handle is marked as a frame timer, so a callback
    // that asks IsFrameTimer there gets false.
    handle.onStart.Attach([&frameDuringStart](TimeHandle& h) { frameDuringStart = h.IsFrameTimer(); });
    handle.StartByFrame(3);
    EXPECT_FALSE(frameDuringStart);
    EXPECT_TRUE(handle.IsFrameTimer());
    EXPECT_EQ(handle.State(), EHandleState::Run);
}

TEST(TimeHandle, OnSecondReportsTheWholeSecondsLeftBeforeEachChange) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(3.5f);
    std::vector<int> seconds;
    int updates = 0;
    std::vector<bool> ends;
    handle.onSecond.Attach([&seconds](TimeHandle&, int32_t s) { seconds.push_back(s); });
    handle.onUpdate.Attach([&updates](TimeHandle&, float) { ++updates; });
    handle.onEnd.Attach([&ends](TimeHandle&, bool byStop) { ends.push_back(byStop); });
    // 3.5 → 2.9 → 2.3 → 1.7 → 1.1 → 0.5 → −0.1
    EXPECT_EQ(PassesUntilEnd(pool, handle, 0.6f, 0.6f), 6);
    // A call comes when the whole seconds change and carries the old value: 3.5 → 2.9 gives 3, 2.3
    // → 1.7 gives 2, 1.1 → 0.5 gives 1. The last step, 0.5 → -0.1, gives none.
    EXPECT_EQ(seconds, (std::vector<int>{3, 2, 1}));
    // One for each pass, including the one in which the time runs out.
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST(TimeHandle, LoopsRunTheirCountOrForever) {
    TimeHandlePool pool;
    TimeHandle& three = pool.Get().Start(1);
    three.loopCount = 3;
    std::vector<int> loops;
    std::vector<bool> ends;
    three.onLoop.Attach([&loops](TimeHandle&, int32_t done) { loops.push_back(done); });
    three.onEnd.Attach([&ends](TimeHandle&, bool byStop) { ends.push_back(byStop); });
    // Each 1 s loop takes two passes of 0.5 s, so three loops take 6.
    EXPECT_EQ(PassesUntilEnd(pool, three, 0.5f, 0.5f), 6);
    // onLoop gets the number of loops done and runs only when another follows; the end of the
    // third goes to onEnd.
    EXPECT_EQ(loops, (std::vector<int>{1, 2}));
    EXPECT_EQ(ends, std::vector<bool>{false});

    TimeHandle& forever = pool.Get().Start(1);
    // -1 repeats without end, so only the limit of 400 passes stops the count, after 400 / 2 = 200
    // loops.
    forever.loopCount = -1;
    int foreverLoops = 0;
    forever.onLoop.Attach([&foreverLoops](TimeHandle&, int32_t) { ++foreverLoops; });
    EXPECT_EQ(PassesUntilEnd(pool, forever, 0.5f, 0.5f, 400), -1);
    EXPECT_EQ(foreverLoops, 200);
    EXPECT_FLOAT_EQ(forever.CurrentTime(), 1.0f);  // a new loop starts from the full length
}

TEST(TimeHandle, StopEndsWithTrueAndStopInsideOnEndRunsOnEndAgain) {
    TimeHandlePool pool;
    TimeHandle& stopped = pool.Get().Start(5);
    std::vector<bool> ends;
    stopped.onEnd.Attach([&ends](TimeHandle&, bool byStop) { ends.push_back(byStop); });
    stopped.Stop();
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(pool.Working(stopped));
    // By the time Stop returns, onEnd has run and the handle is already back among the idle ones.
    EXPECT_EQ(stopped.State(), EHandleState::None);

    // Runs out, and its first callback stops it once more while it ends; the second callback
    // sees the nested end first and then the outer one (each call walks its own list).
    TimeHandle& handle = pool.Get().Start(0.5f);
    std::vector<std::string> seen;
    handle.onEnd.Attach([&seen](TimeHandle& h, bool byStop) {
        seen.push_back(std::string("first:") + (byStop ? "stop" : "ran-out"));
        // Only the call for running out stops the handle again, which keeps the nesting to one
        // level.
        if (!byStop) {
            EXPECT_EQ(h.State(), EHandleState::End);
            h.Stop();
        }
    });
    handle.onEnd.Attach([&seen](TimeHandle&, bool byStop) {
        seen.push_back(std::string("second:") + (byStop ? "stop" : "ran-out"));
    });
    pool.Advance(1, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:ran-out", "first:stop", "second:stop", "second:ran-out"}));
    EXPECT_EQ(pool.WorkingCount(), 0u);
    EXPECT_EQ(pool.IdleCount(), 1u);  // the one handle was recycled once, not twice
}

// A Stop inside onEnd recycles the handle at once, so a Get in the same callback may hand it to
// a new owner; finishing the outer end must leave that owner's timer alone.
TEST(TimeHandle, AHandleHandedOutAgainInsideItsOwnOnEndKeepsItsNewOwner) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(0.5f);
    TimeHandle* next = nullptr;
    std::vector<bool> nextEnds;
    handle.onEnd.Attach([&](TimeHandle& h, bool byStop) {
        // The Stop below calls this callback again with true; returning here keeps it from
        // starting a second new timer.
        if (byStop) return;
        h.Stop();
        // The handle just stopped is the only idle one, so Get returns the same object to its next
        // owner while the outer end is still under way.
        next = &pool.Get().Start(5);
        next->onEnd.Attach([&nextEnds](TimeHandle&, bool stopped) { nextEnds.push_back(stopped); });
    });
    pool.Advance(1, 1);
    ASSERT_EQ(next, &handle);
    EXPECT_EQ(next->State(), EHandleState::Run);
    EXPECT_TRUE(pool.Working(*next));
    // The rest of the outer end must not clear the callback that the new owner has attached.
    EXPECT_EQ(next->onEnd.Count(), 1u);
    pool.Advance(1, 1);
    // 5 - 1 = 4 after one further pass, so the pass in which the handle changed owners took
    // nothing off the new time.
    EXPECT_FLOAT_EQ(next->CurrentTime(), 4);
    EXPECT_TRUE(nextEnds.empty());
}

TEST(TimeHandle, PauseHoldsTheCountAndOnlyReportsChanges) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(2);
    std::vector<bool> pauses;
    handle.onPause.Attach([&pauses](TimeHandle&, bool paused) { pauses.push_back(paused); });
    handle.SetPause(true);
    // Already paused, so this changes nothing and onPause is not called a second time.
    handle.SetPause(true);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(handle.State(), EHandleState::Pause);
    for (int i = 0; i < 10; ++i) pool.Advance(1, 1);
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 2.0f);

    handle.SetPause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(handle.State(), EHandleState::Run);
    // Counting goes on from the 2 s held during the pause: 2 - 0.5 = 1.5.
    pool.Advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 1.5f);
}

TEST(TimeHandle, AddTimeLengthensTheLoopButNotWhileEnding) {
    TimeHandlePool pool;
    TimeHandle& handle = pool.Get().Start(2);
    handle.AddTime(1);
    // With false only the loop length grows, 3 → 3.5, while the time left in the current loop
    // stays at 3.
    handle.AddTime(0.5f, false);
    EXPECT_FLOAT_EQ(handle.Time(), 3.5f);
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 3.0f);
    // On a seconds handle the 2 counts as seconds: 3 → 5 left, and the length goes 3.5 → 5.5.
    handle.AddTimeByFrame(2);
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 5.0f);

    // The handle is already ending when onEnd runs, so these 10 s are ignored and both values
    // below stay as they were.
    handle.onEnd.Attach([](TimeHandle& h, bool) { h.AddTime(10); });
    handle.Stop();
    EXPECT_FLOAT_EQ(handle.Time(), 5.5f);
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 5.0f);
    EXPECT_FALSE(pool.Working(handle));
}

struct TextCase {
    float left;
    bool frames;
    char separator;
    const char* hhmmss;
    const char* mmss;
};

class TextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCases, ShowsWhatIsLeft) {
    TimeHandlePool pool;
    const TextCase& c = GetParam();
    TimeHandle& handle = pool.Get();
    if (c.frames) handle.StartByFrame(static_cast<int32_t>(c.left));
    else handle.Start(c.left);
    EXPECT_EQ(handle.ToHHMMSS(c.separator), c.hhmmss);
    EXPECT_EQ(handle.ToMMSS(c.separator), c.mmss);
}

// Parts are cut to whole numbers and not padded: 59.9 gives 0:59, and 3725.5 is 1 h, 2 min and 5
// s. Without hours the minutes run past 59, so the same time reads 62:5. Division rounds toward
// zero, so -61 gives 0 hours, -1 minute and -1 second. A frame handle has no clock time and shows
// dashes, still with the chosen separator.
INSTANTIATE_TEST_SUITE_P(Texts, TextCases,
                         ::testing::Values(TextCase{59.9f, false, ':', "0:0:59", "0:59"},
                                           TextCase{3725.5f, false, ':', "1:2:5", "62:5"},
                                           TextCase{125, false, ':', "0:2:5", "2:5"},
                                           TextCase{86399, false, '.', "23.59.59", "1439.59"},
                                           TextCase{-61, false, ':', "0:-1:-1", "-1:-1"},
                                           TextCase{30, true, ':', "-:-:-", "-:-"},
                                           TextCase{30, true, '/', "-/-/-", "-/-"}));

TEST(TimeHandle, HugeTimesShowClampedHoursInsteadOfOverflowing) {
    TimeHandlePool pool;
    // 3e30 s are about 8e26 hours or 5e28 minutes, far beyond a 32-bit integer, so the leading
    // part is held at 2147483647. Only that part is checked here.
    TimeHandle& handle = pool.Get().Start(3e30f);
    EXPECT_TRUE(handle.ToHHMMSS().starts_with("2147483647:")) << handle.ToHHMMSS();
    EXPECT_TRUE(handle.ToMMSS().starts_with("2147483647:")) << handle.ToMMSS();
}

}  // namespace
