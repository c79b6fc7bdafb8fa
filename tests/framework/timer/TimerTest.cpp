/*
 * Checks the Timer component, which advances the handles by one pass per frame, under a headless
 * Runtime. A test creates the runtime, adds a Timer to a node, takes handles through the static
 * Timer::Get and steps frames before reading the countdown. The component only drives the pass:
 * handles outlive it and stand still while it is disabled or gone. Because Timer is reached
 * through static functions, the fixture resets the engine's global state on both sides of each
 * test.
 */
#include "framework/timer/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "support/LogCapture.h"
#include "engine/core/GlobalState.h"

namespace {

using GameTimer::TimeHandle;
using GameTimer::Timer;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::GlobalState::ResetAll(); }
    void TearDown() override { engine::GlobalState::ResetAll(); }
};

TEST_F(TimerTest, GetWithoutATimerObjectLogsAndReturnsNull) {
    LogCapture capture;
    EXPECT_EQ(Timer::Get(), nullptr);
    auto errors = capture.OfLevel(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "没有Manager或还没Awake: Timer");
}

// One run of the scale test: which time the handle counts, and the inclusive range of frames for
// which it may keep working.
struct ScaleCase {
    bool useTimeScale;
    int minFrames;
    int maxFrames;
};

class TimerScaleCases : public TimerTest, public ::testing::WithParamInterface<ScaleCase> {};

// Headless frames are 1/60 s of real time; with a time scale of 2 a 2 s handle counting game time
// ends after about one real second, one counting real time after about two.
TEST_P(TimerScaleCases, CountsScaledOrRealFrameTime) {
    engine::Runtime runtime;
    engine::Node::Create("Timer").AddComponent<Timer>();
    engine::Time::SetTimeScale(2);
    runtime.StepHeadless();  // the scale applies from the next frame on

    TimeHandle* handle = Timer::Get();
    ASSERT_NE(handle, nullptr);
    handle->Start(2);
    handle->useTimeScale = GetParam().useTimeScale;
    int frames = 0;
    ASSERT_TRUE(runtime.RunHeadlessUntil(
        [&] {
            // Frames are counted only while the handle works, so the count stops at its end; the
            // limit of 400 is well above the 121 allowed.
            if (!Timer::Working(*handle)) return true;
            ++frames;
            return false;
        },
        400));
    EXPECT_GE(frames, GetParam().minFrames);
    EXPECT_LE(frames, GetParam().maxFrames);
}

// 2 s is 120 frames of 1/60 s, or 60 when each frame counts double; both ranges leave one frame
// either way.
INSTANTIATE_TEST_SUITE_P(Scale, TimerScaleCases,
                         ::testing::Values(ScaleCase{true, 59, 61}, ScaleCase{false, 119, 121}));

// Records what a handle has counted when systems of other phases look at it.
TEST_F(TimerTest, ThePassRunsAfterRoutinesAndBeforeTweensWhileTheTimerIsEnabled) {
    engine::Runtime runtime;
    Timer& timer = engine::Node::Create("Timer").AddComponent<Timer>();
    TimeHandle& handle = Timer::Get()->StartByFrame(10);
    std::vector<float> atRoutines, atTweens;
    runtime.AddSystem(engine::FramePhase::Routines, [&] { atRoutines.push_back(handle.CurrentTime()); });
    runtime.AddSystem(engine::FramePhase::Tweens, [&] { atTweens.push_back(handle.CurrentTime()); });
    runtime.StepHeadless(2);
    // Frame 1 reads 10 before the pass and 9 after it; frame 2 reads 9 and then 8.
    EXPECT_EQ(atRoutines, (std::vector<float>{10, 9}));
    EXPECT_EQ(atTweens, (std::vector<float>{9, 8}));

    timer.SetEnabled(false);
    runtime.StepHeadless(3);
    // Three frames without a pass took nothing off, and enabling again goes on from 8.
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 8);
    timer.SetEnabled(true);
    runtime.StepHeadless();
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 7);
}

TEST_F(TimerTest, HandlesOutliveAReplacedTimerObject) {
    engine::Runtime runtime;
    engine::Node& first = engine::Node::Create("Timer");
    first.AddComponent<Timer>();
    TimeHandle& handle = Timer::Get()->StartByFrame(5);
    runtime.StepHeadless();
    engine::Node::Destroy(first);
    runtime.StepHeadless();  // the pass of this frame still ran before the destroy
    EXPECT_FALSE(Timer::HasIns());
    runtime.StepHeadless();
    // 5 minus two passes; the third frame had no Timer to run one.
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 3);

    // The new component takes up the existing handle, which goes from 3 to 2.
    engine::Node::Create("Timer").AddComponent<Timer>();
    runtime.StepHeadless();
    EXPECT_FLOAT_EQ(handle.CurrentTime(), 2);
    EXPECT_TRUE(Timer::Working(handle));
}

}  // namespace

namespace {

TEST_F(TimerTest, AThrowingCallbackEndsThePassButNotTheFrame) {
    LogCapture capture;
    engine::Runtime runtime;
    engine::Node::Create("Timer").AddComponent<Timer>();
    TimeHandle& failing = Timer::Get()->StartByFrame(10);
    // Taken second, so the pass reaches it after the failing handle.
    TimeHandle& later = Timer::Get()->StartByFrame(10);
    failing.onUpdate.Attach([](TimeHandle&, float) { throw std::runtime_error("bad callback"); });
    bool lateUpdateRan = false;
    runtime.AddSystem(engine::FramePhase::LateUpdate, [&] { lateUpdateRan = true; });

    // The exception is caught within the frame and logged once, and the later LateUpdate phase
    // still runs.
    EXPECT_NO_THROW(runtime.StepHeadless());
    EXPECT_TRUE(lateUpdateRan);
    EXPECT_FLOAT_EQ(later.CurrentTime(), 10);  // after the failing handle: waits
    auto exceptions = capture.OfLevel(engine::LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].text.find("bad callback"), std::string::npos);
}

}  // namespace
