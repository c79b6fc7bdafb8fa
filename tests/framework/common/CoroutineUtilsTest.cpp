/*
 * Checks that wait steps are shared by duration and that a shared step can be awaited repeatedly
 * by a component's routine.
 */
#include "framework/common/CoroutineUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/core/GlobalState.h"

namespace {

class CoroutineUtilsTest : public ::testing::Test {
protected:
    // Resets the engine's global state so that nothing carries over into the next test.
    void TearDown() override { engine::GlobalState::ResetAll(); }
};

TEST_F(CoroutineUtilsTest, EqualSecondsShareOneCachedStep) {
    const engine::Wait::Seconds& half = CoroutineUtils::WaitForSeconds(0.5f);
    EXPECT_EQ(&half, &CoroutineUtils::WaitForSeconds(0.5f));
    EXPECT_FLOAT_EQ(half.seconds, 0.5f);
    EXPECT_NE(&half, &CoroutineUtils::WaitForSeconds(1.0f));
    // The two zeros compare equal but differ in their bits, so the cache has to look up by value.
    EXPECT_EQ(&CoroutineUtils::WaitForSeconds(0.0f), &CoroutineUtils::WaitForSeconds(-0.0f));
}

class Waiter : public engine::Component {
public:
    int done = 0;
    engine::Routine WaitTwice() {
        // A reference to the shared step, not a copy: awaiting it must not use it up.
        const engine::Wait::Seconds& step = CoroutineUtils::WaitForSeconds(0.5f);
        co_await step;
        ++done;
        co_await step;
        ++done;
    }
};

TEST_F(CoroutineUtilsTest, TheCachedStepCanBeAwaitedAgainAndAgain) {
    engine::Runtime runtime;
    Waiter& waiter = engine::Node::Create("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.WaitTwice());
    // Two waits of half a second take at least one second; the limit of 200 ends the run if the
    // routine stalls.
    EXPECT_TRUE(runtime.RunHeadlessUntil([&] { return waiter.done == 2; }, 200));
    EXPECT_GE(engine::Time::TimeSinceStart(), 1.0 - 1e-3);
}

}  // namespace
