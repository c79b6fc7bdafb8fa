// Camera shake: it swells over the fade-in, dies away over the fade-out and ends at exactly zero;
// its reach follows the magnitude; it replays identically; bad parameters start nothing; the
// frame loop drives it with scaled time; and the noise behind it is smooth and bounded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SmoothNoise.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The larger of the two axis distances, not the length: (3, -5) gives 5. The limits in the tests
// therefore apply per axis.
float Reach(Vector2 offset) { return std::max(std::fabs(offset.x), std::fabs(offset.y)); }

class CameraShakeTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Declared after runtime because members are initialised in that order, so the runtime exists
    // before the node is created.
    CameraShake& shake = Node::Create("View").AddComponent<CameraShake>();
};

TEST_F(CameraShakeTest, FadesInThenOutAndEndsAtZero) {
    shake.ShakeOnce(8, 12, 0.1f, 0.5f);
    float largestFadingIn = 0;
    float largest = 0;
    float largestLate = 0;
    int frames = 0;
    // The frame limit ends the loop even if the shake never does.
    while (shake.IsShaking() && frames < 200) {
        shake.Advance(kStep);
        ++frames;
        const float t = frames * kStep;
        // Only the first frame, at about 0.017 s, falls below 0.03 s; the second is at 0.033 s.
        // That is a sixth of the way into the 0.1 s fade-in.
        if (t < 0.03f) largestFadingIn = std::max(largestFadingIn, Reach(shake.Offset()));
        if (t > 0.55f) largestLate = std::max(largestLate, Reach(shake.Offset()));
        largest = std::max(largest, Reach(shake.Offset()));
    }
    // 0.1 s + 0.5 s is 36 steps of 1/60 s, with two steps of tolerance.
    EXPECT_NEAR(frames * kStep, 0.6f, 2 * kStep) << "fade-in plus fade-out";
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), (Vector2{0, 0}));
    EXPECT_LE(largest, 8 * CameraShake::kUnitsPerMagnitude);
    EXPECT_GT(largest, 0.25f * 8 * CameraShake::kUnitsPerMagnitude) << "a full-strength shake is visible";
    EXPECT_LT(largestFadingIn, 0.3f * 8 * CameraShake::kUnitsPerMagnitude);
    EXPECT_LT(largestLate, 0.1f * 8 * CameraShake::kUnitsPerMagnitude) << "dies away at the end";
}

TEST_F(CameraShakeTest, ReplaysTheSamePictureAndAddsConcurrentShakes) {
    CameraShake& twin = Node::Create("Twin").AddComponent<CameraShake>();
    std::vector<Vector2> first;
    shake.ShakeOnce(4, 8, 0.05f, 0.3f);
    twin.ShakeOnce(4, 8, 0.05f, 0.3f);
    // Ten steps take about 0.17 s of the 0.35 s both shakes last, so the first is still running
    // when a second one joins it below.
    for (int i = 0; i < 10; ++i) {
        shake.Advance(kStep);
        twin.Advance(kStep);
        EXPECT_EQ(shake.Offset(), twin.Offset());
    }
    shake.ShakeOnce(2, 3, 0, 0.2f);
    EXPECT_EQ(shake.ShakeCount(), 2);
    shake.Advance(kStep);
    twin.Advance(kStep);
    // Both components have advanced equally, so the difference comes from the additional shake
    // alone.
    EXPECT_NE(shake.Offset(), twin.Offset());
    shake.StopAll();
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), (Vector2{0, 0}));
}

TEST_F(CameraShakeTest, InvalidParametersStartNothing) {
    shake.ShakeOnce(0, 10, 0.1f, 0.1f);
    shake.ShakeOnce(-1, 10, 0.1f, 0.1f);
    shake.ShakeOnce(5, 0, 0.1f, 0.1f);
    // NaN fails every ordered comparison, so a plain "magnitude <= 0" test would let it through.
    shake.ShakeOnce(NAN, 10, 0.1f, 0.1f);
    EXPECT_FALSE(shake.IsShaking());
    // Negative or non-finite times count as zero: the shake ends with its first step.
    shake.ShakeOnce(5, 10, -1, NAN);
    // The shake does start; its zero length only shows at the first Advance.
    EXPECT_TRUE(shake.IsShaking());
    shake.Advance(kStep);
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(CameraShakeTest, FrameLoopAdvancesByScaledTimeAndDisablingStops) {
    shake.ShakeOnce(4, 8, 0, 0.5f);
    Time::SetTimeScale(0);
    runtime.StepHeadless(60);
    EXPECT_TRUE(shake.IsShaking()) << "a paused game holds the shake";
    Time::SetTimeScale(1);
    // No time passed at scale 0, so these 32 frames have to cover the full 0.5 s.
    runtime.StepHeadless(32);
    EXPECT_FALSE(shake.IsShaking());

    shake.ShakeOnce(4, 8, 0, 0.5f);
    // Deactivating the node has to end the shake at once, without another frame.
    shake.GetNode().SetActive(false);
    EXPECT_FALSE(shake.IsShaking());
}

TEST(SmoothNoiseTest, IsBoundedSmoothAndRepeatable) {
    float previous = SmoothNoise::Value(0, 7);
    EXPECT_EQ(previous, 0.0f) << "lattice points are zero";
    float largest = 0;
    for (int i = 1; i <= 4000; ++i) {
        // 4000 samples cover x up to 20, many of them within the same lattice cell.
        const float x = i * 0.005f;
        const float value = SmoothNoise::Value(x, 7);
        ASSERT_LE(std::fabs(value), 1.0f);
        // At most 0.05 per step of 0.005 limits the slope to about 10.
        ASSERT_LT(std::fabs(value - previous), 0.05f) << "no jumps at x = " << x;
        EXPECT_EQ(value, SmoothNoise::Value(x, 7));
        largest = std::max(largest, std::fabs(value));
        previous = value;
    }
    // Rules out noise that meets the limits above merely by staying near zero.
    EXPECT_GT(largest, 0.5f);
    // Compared halfway between lattice points, because on them the value is zero and seeds could
    // not be told apart.
    EXPECT_NE(SmoothNoise::Value(3.5f, 7), SmoothNoise::Value(3.5f, 8)) << "seeds give other sequences";
    EXPECT_NE(SmoothNoise::Value(-2.5f, 7), 0.0f);
}

}  // namespace
}  // namespace engine
