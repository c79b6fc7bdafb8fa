// Routines: every wait kind, nesting, stopping (by handle, host disable/deactivate/destroy,
// from inside), exceptions, and the extension point for other awaitable types.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using ::testing::ElementsAre;

// Counts its own destruction: proves that a stopped routine's locals are destroyed.
struct Guard {
    // Holds a reference, so the counter must outlive the coroutine frame that the guard lives in.
    explicit Guard(int& destroyed_) : destroyed(destroyed_) {}
    ~Guard() { ++destroyed; }
    int& destroyed;
};

// A type from "another module" made awaitable through the extension point.
struct Flag {
    // Only the pointer is copied into a routine; the bool stays with the test and must live as
    // long as the routine polls it.
    const bool* raised;
};

}  // namespace

// The specialization has to stand in the namespace of the primary template, which is why the
// unnamed namespace is closed here and reopened below. It must also come before WaitFlag, the
// first code to await a Flag.
template <>
struct RoutineAwait<Flag> {
    static bool Done(const Flag& flag) { return *flag.raised; }
};

namespace {

// Records into a list owned by the test, so that it can be read after the host is gone.
class Host : public Component {
public:
    explicit Host(std::vector<std::string>& events_) : events(events_) {}
    std::vector<std::string>& events;
    int frame() const { return Time::FrameCount(); }

    // The co_return is what makes this a coroutine, although it finishes without ever suspending.
    Routine Mark(std::string tag) {
        events.push_back(tag + "@" + std::to_string(frame()));
        co_return;
    }

    Routine WaitFrames(int n) {
        events.push_back("begin@" + std::to_string(frame()));
        co_await Wait::Frames(n);
        events.push_back("end@" + std::to_string(frame()));
    }

    Routine WaitSeconds(float seconds) {
        co_await Wait::Seconds(seconds);
        events.push_back("scaled@" + std::to_string(frame()));
    }

    Routine WaitRealSeconds(float seconds) {
        co_await Wait::RealSeconds(seconds);
        events.push_back("real@" + std::to_string(frame()));
    }

    Routine WaitUntil(const bool* flag) {
        // The lambda captures the pointer by value and reads the bool afresh on each poll, so a
        // change made by the test between frames is seen.
        co_await Wait::Until([flag] { return *flag; });
        events.push_back("until@" + std::to_string(frame()));
    }

    Routine WaitFlag(Flag flag) {
        co_await flag;
        events.push_back("flag@" + std::to_string(frame()));
    }

    Routine Inner(int* destroyed) {
        Guard guard(*destroyed);
        events.push_back("inner-start@" + std::to_string(frame()));
        co_await Wait::Frames(2);
        events.push_back("inner-end@" + std::to_string(frame()));
    }

    // Started at frame 0, it enters Inner at once, returns from it at frame 2, runs Mark in that
    // same frame and ends at frame 3. Outer and Inner each hold a Guard on the same counter, so a
    // full clean-up adds exactly 2.
    Routine Outer(int* destroyed) {
        Guard guard(*destroyed);
        events.push_back("outer-start@" + std::to_string(frame()));
        co_await Inner(destroyed);
        events.push_back("outer-after@" + std::to_string(frame()));
        co_await Mark("sync");  // a nested routine that never suspends continues at once
        co_await Wait::Frames(1);
        events.push_back("outer-end@" + std::to_string(frame()));
    }

    Routine Forever(int* destroyed) {
        Guard guard(*destroyed);
        // The loop has no exit, so the guard can only go when the coroutine frame itself is
        // destroyed from outside.
        for (;;) co_await Wait::Frames(1);
    }

    Routine Await(RoutineHandle other) {
        co_await other;
        events.push_back("joined@" + std::to_string(frame()));
    }

    Routine Throws() {
        co_await Wait::Frames(1);
        throw std::runtime_error("boom");
    }

    Routine CatchesNested() {
        try {
            // The exception leaves the nested routine and is rethrown at this co_await, so an
            // ordinary try block in the caller can handle it.
            co_await Throws();
        } catch (const std::runtime_error& error) {
            events.push_back(std::string("caught ") + error.what());
        }
    }

    Routine StopsItself(int* destroyed) {
        Guard guard(*destroyed);
        co_await Wait::Frames(1);
        // Deactivating the node stops the routine but cannot unwind a body that is on the call
        // stack, so control comes back here and the next line still runs.
        GetNode().SetActive(false);  // stops this very routine
        events.push_back("ran-on");
        co_await Forever(destroyed);  // never started: the routine is stopped
        events.push_back("never");
    }

    // A coroutine keeps a reference parameter as a reference, so the cached wait must outlive the
    // routine; the caller uses a static one.
    Routine Repeats(const Wait::Seconds& cached, int times) {
        for (int i = 0; i < times; ++i) co_await cached;
        events.push_back("repeated@" + std::to_string(frame()));
    }
};

// The order of the members matters. The host needs the runtime to exist before it is created, and
// the event list comes first so that it is destroyed last, after the routines and components that
// refer to it.
class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> events;
    Runtime runtime;
    Host& host = Node::Create("Host").AddComponent<Host>(events);
};

TEST_F(RoutineTest, StartRunsToTheFirstAwaitAndFramesCountFromTheNextFrame) {
    // The body runs up to its first co_await inside StartRoutine, which is why "begin@0" is there
    // before a frame has been stepped.
    RoutineHandle handle = host.StartRoutine(host.WaitFrames(1));
    EXPECT_THAT(events, ElementsAre("begin@0"));
    EXPECT_TRUE(handle.IsRunning());
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("begin@0", "end@1"));
    EXPECT_FALSE(handle.IsRunning());

    events.clear();
    host.StartRoutine(host.WaitFrames(3));
    host.StartRoutine(host.WaitFrames(0));
    runtime.StepHeadless(3);
    // Both start at frame 1. Frames(0) does not suspend and ends at 1, while Frames(3) ends at 1 +
    // 3 = 4.
    EXPECT_THAT(events, ElementsAre("begin@1", "begin@1", "end@1", "end@4"));
}

TEST_F(RoutineTest, RoutineStartedInsideAFrameWaitsForTheNextFrame) {
    // Started from Update (before the routine pass of the same frame): Frames(1) must still mean
    // "next frame", not "later in this frame".
    struct Starter : Component {
        Host* host = nullptr;
        void Update() override {
            // The clock already reads 1 during the first frame's Update, so this starts one
            // routine only, in that frame. If the wait were counted from the wrong frame, "end@1"
            // would show up in place of "end@2".
            if (Time::FrameCount() == 1) host->StartRoutine(host->WaitFrames(1));
        }
    };
    host.GetNode().AddComponent<Starter>().host = &host;
    runtime.StepHeadless(2);
    EXPECT_THAT(events, ElementsAre("begin@1", "end@2"));
}

TEST_F(RoutineTest, SecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    Time::SetTimeScale(2);
    host.StartRoutine(host.WaitSeconds(1));
    host.StartRoutine(host.WaitRealSeconds(1));
    runtime.StepHeadless(60);
    // Headless frames are 1/60 s. At scale 2 each adds 2/60 s of game time, so one scaled second
    // takes 30 frames and one real second takes 60.
    EXPECT_THAT(events, ElementsAre("scaled@30", "real@60"));

    events.clear();
    Time::SetTimeScale(0);
    host.StartRoutine(host.WaitSeconds(0.5f));
    runtime.StepHeadless(100);
    EXPECT_TRUE(events.empty()) << "a paused game never reaches the time";
    Time::SetTimeScale(1);
    runtime.StepHeadless(30);
    // The wait began at frame 60, and the 100 paused frames up to 160 added nothing to it. At
    // scale 1 the half second then needs 30 frames, which gives 190.
    EXPECT_THAT(events, ElementsAre("scaled@190"));
}

TEST_F(RoutineTest, ZeroSecondsWaitsOneFrameAndACachedWaitIsReusable) {
    host.StartRoutine(host.WaitSeconds(0));
    // Each await of the shared object must measure from its own start: 0.1 s is 6 frames, so three
    // rounds end at frame 18. A deadline kept from the first round would let the later ones finish
    // early.
    static const Wait::Seconds tenth(0.1f);
    host.StartRoutine(host.Repeats(tenth, 3));
    runtime.StepHeadless(18);
    EXPECT_THAT(events, ElementsAre("scaled@1", "repeated@18"));
}

TEST_F(RoutineTest, UntilAndCustomAwaitablesAreCheckedAtOnceThenEveryFrame) {
    bool raised = true;
    host.StartRoutine(host.WaitUntil(&raised));
    host.StartRoutine(host.WaitFlag(Flag{&raised}));
    // The condition already holds, so neither routine suspends and both are done before any frame
    // is stepped.
    EXPECT_THAT(events, ElementsAre("until@0", "flag@0"));

    events.clear();
    raised = false;
    host.StartRoutine(host.WaitUntil(&raised));
    host.StartRoutine(host.WaitFlag(Flag{&raised}));
    runtime.StepHeadless(5);
    // Raised between frames 5 and 6, the flag is noticed by the poll of frame 6.
    raised = true;
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("until@6", "flag@6"));
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndResumeTheirCaller) {
    int destroyed = 0;
    RoutineHandle handle = host.StartRoutine(host.Outer(&destroyed));
    runtime.StepHeadless(3);
    EXPECT_THAT(events, ElementsAre("outer-start@0", "inner-start@0", "inner-end@2", "outer-after@2", "sync@2",
                                         "outer-end@3"));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    RoutineHandle first = host.StartRoutine(host.WaitFrames(2));
    host.StartRoutine(host.Await(first));
    // An empty handle counts as a finished routine, so this one records "joined@0" during
    // StartRoutine itself.
    host.StartRoutine(host.Await(RoutineHandle()));
    runtime.StepHeadless(3);
    // The waiter on the first routine is resumed in the very frame that routine ends, after it:
    // "end@2", then "joined@2".
    EXPECT_THAT(events, ElementsAre("begin@0", "joined@0", "end@2", "joined@2"));
}

struct StopCase {
    const char* name;
    std::function<void(Host&, RoutineHandle&)> stop;
    int framesUntilStopped;  // deferred destruction stops at the end of the frame
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StoppingDestroysEveryFrameOfTheRoutine) {
    int destroyed = 0;
    RoutineHandle handle = host.StartRoutine(host.Outer(&destroyed));
    // After one frame Outer is suspended inside Inner, whose wait would end at frame 2. Two
    // coroutine frames are alive, so stopping must destroy the nested one along with its caller.
    runtime.StepHeadless();
    GetParam().stop(host, handle);
    runtime.StepHeadless(GetParam().framesUntilStopped);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 2) << "outer and nested locals destroyed";
    // In the two destroy cases the extra frame is frame 2, when Inner's wait is over. No
    // "inner-end@2" may appear, so a host marked for destruction must not have its routines
    // resumed while it waits to be released.
    EXPECT_THAT(events, ElementsAre("outer-start@0", "inner-start@0"));
    runtime.StepHeadless(5);
    // The extra frames would show a guard being destroyed a second time.
    EXPECT_EQ(destroyed, 2);
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(StopCase{"Handle", [](Host&, RoutineHandle& h) { h.Stop(); }, 0},
                      StopCase{"StopRoutine", [](Host& host, RoutineHandle& h) { host.StopRoutine(h); }, 0},
                      StopCase{"StopAll", [](Host& host, RoutineHandle&) { host.StopAllRoutines(); }, 0},
                      StopCase{"Disable", [](Host& host, RoutineHandle&) { host.SetEnabled(false); }, 0},
                      StopCase{"DeactivateParent",
                               [](Host& host, RoutineHandle&) {
                                   // The node is moved under a new, active parent first, so that
                                   // it becomes inactive through its parent while its own active
                                   // flag is left alone.
                                   Node& parent = Node::Create("Parent");
                                   host.GetNode().SetParent(&parent);
                                   parent.SetActive(false);
                               },
                               0},
                      StopCase{"DestroyNode", [](Host& host, RoutineHandle&) { Node::Destroy(host.GetNode()); }, 1},
                      StopCase{"DestroyHost", [](Host& host, RoutineHandle&) { Destroy(host); }, 1}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextAwaitOnly) {
    int destroyed = 0;
    host.StartRoutine(host.StopsItself(&destroyed));
    runtime.StepHeadless(3);
    EXPECT_THAT(events, ElementsAre("ran-on"));
    // Only the guard of StopsItself is counted. The body of Forever never began, so its guard was
    // never constructed.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndEndOnlyTheirRoutine) {
    LogCapture log;
    RoutineHandle thrower = host.StartRoutine(host.Throws());
    RoutineHandle other = host.StartRoutine(host.WaitFrames(2));
    host.StartRoutine(host.CatchesNested());
    runtime.StepHeadless(2);
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_TRUE(log.Contains("Host") && log.Contains("boom"));
    // Throws fails at frame 1 in both uses. The nested one is caught by its caller, and the
    // unrelated routine still ends on time at frame 2.
    EXPECT_THAT(events, ElementsAre("begin@0", "caught boom", "end@2"));
    EXPECT_FALSE(other.IsRunning());
}

TEST_F(RoutineTest, ThrowingPredicateEndsTheRoutineWhenPolled) {
    LogCapture log;
    int polls = 0;
    struct Poller : Component {
        Routine Run(int* polls) {
            co_await Wait::Until([polls] {
                if (++*polls > 1) throw std::runtime_error("bad predicate");
                return false;
            });
        }
    };
    Poller& poller = host.GetNode().AddComponent<Poller>();
    RoutineHandle handle = poller.StartRoutine(poller.Run(&polls));
    runtime.StepHeadless(3);
    EXPECT_FALSE(handle.IsRunning());
    // The first poll happens at the start and returns false; the second, in frame 1, throws.
    // Frames 2 and 3 must add no polls, because the routine has ended.
    EXPECT_EQ(polls, 2);
    EXPECT_TRUE(log.Contains("bad predicate"));
}

TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    LogCapture log;
    host.GetNode().SetActive(false);
    int destroyed = 0;
    // The call to Forever only creates the routine, and its body waits for StartRoutine to begin
    // it. A refusal therefore drops it before the Guard exists, and the counter stays at 0.
    RoutineHandle handle = host.StartRoutine(host.Forever(&destroyed));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("StartRoutine refused"));
    EXPECT_EQ(destroyed, 0) << "the body never ran";
}

TEST(RoutineTeardownTest, RuntimeDestructionStopsRoutinesAndHandlesOutliveIt) {
    int destroyed = 0;
    // Declared outside the block so that it is still there after the runtime has gone; the event
    // list inside the block is declared before the runtime for the same reason.
    RoutineHandle handle;
    {
        std::vector<std::string> events;
        Runtime runtime;
        Host& host = Node::Create("Host").AddComponent<Host>(events);
        handle = host.StartRoutine(host.Forever(&destroyed));
        runtime.StepHeadless(2);
        EXPECT_TRUE(handle.IsRunning());
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    // Nothing is checked after this: the test passes if stopping a routine that is already gone
    // simply returns.
    handle.Stop();
}

}  // namespace
}  // namespace engine
