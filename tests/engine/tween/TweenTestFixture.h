#pragma once
// TweenTestFixture: a GoogleTest fixture owning a Runtime whose tweens run (Tweens::Install), for
// tests of anything animated by tweens, clips or routines. Frames are stepped by the test.
//
//     class FadeTest : public engine::test::TweenTestFixture {};
//     TEST_F(FadeTest, Fades) { ...; StepSeconds(0.5f); EXPECT_...; }

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

class TweenTestFixture : public ::testing::Test {
protected:
    TweenTestFixture() : tweens(Tweens::Install(runtime)) {}

    // One frame with a real step of `seconds` (the Runtime clamps it to Runtime::kMaxStep).
    void StepFrame(float seconds) { runtime.Step(seconds); }
    // Frames of 1/60 s.
    void StepFrames(int frames) { runtime.StepHeadless(frames); }
    // Frames of 1/60 s (the last one shorter) until `seconds` of real time have passed.
    void StepSeconds(float seconds) {
        while (seconds > 1e-6f) {
            const float step = std::min(seconds, Runtime::kHeadlessStep);
            runtime.Step(step);
            seconds -= step;
        }
    }

    Runtime runtime;
    TweenManager& tweens;
};

}  // namespace engine::test
