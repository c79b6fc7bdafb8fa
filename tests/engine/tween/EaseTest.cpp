/*
 * Checks the easing curves and their names by walking the Ease values as consecutive integers.
 * Rules that hold for every curve are tested on all of them, a table pins single values, and
 * mirror relations tie the forms of a family together along the whole curve. The family loop leans
 * on the enum's order, ten groups of In, Out and InOut starting at 1, so moving an entry changes
 * what is compared.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

Ease EaseAt(int index) { return static_cast<Ease>(index); }

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        EXPECT_NEAR(Evaluate(EaseAt(i), 0), 0, kTolerance);
        EXPECT_NEAR(Evaluate(EaseAt(i), 1), 1, kTolerance);
    }
}

TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    for (int i = 0; i < EaseCount; ++i) {
        SCOPED_TRACE(std::string(EaseName(EaseAt(i))));
        // No tolerance is needed: once progress is clamped, -0.5 and 0 are the same input and give
        // the same result.
        EXPECT_EQ(Evaluate(EaseAt(i), -0.5f), Evaluate(EaseAt(i), 0));
        EXPECT_EQ(Evaluate(EaseAt(i), 1.5f), Evaluate(EaseAt(i), 1));
    }
}

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownValuesOfEachFamily) {
    // InOut curves are sampled at 0.25 or 0.75, because their symmetry makes them 0.5 in the
    // middle whatever the formula. InOutQuad at 0.25 is half of InQuad at 0.5: 0.25 / 2 = 0.125.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 1 - 0.0625f / 2},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

// In, Out and InOut of one family must be the same curve mirrored and halved; a slip in one
// formula breaks these relations somewhere along the curve.
TEST(EaseTest, OutMirrorsInAndInOutJoinsTheHalves) {
    for (int family = 0; family < 10; ++family) {
        // Family 0 covers the indices 1, 2 and 3, family 9 covers 28, 29 and 30.
        const Ease in = EaseAt(1 + family * 3);
        const Ease out = EaseAt(2 + family * 3);
        const Ease inOut = EaseAt(3 + family * 3);
        SCOPED_TRACE(std::string(EaseName(in)));
        // Adding 0.05 repeatedly does not land exactly on 1, so the limit leaves room for the last
        // step.
        for (float t = 0; t <= 1.0001f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-4f) << "t=" << t;
        }
        // The elastic in-out uses its own period, so only its symmetry holds.
        for (float t = 0; t <= 1.0001f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 1e-4f) << "t=" << t;
        }
        // Back is left out as well: InOutBack at 0.25 is -0.0996818, while half of InBack at 0.5
        // is about -0.04385.
        if (in == Ease::InElastic || in == Ease::InBack) continue;
        for (float t = 0; t <= 0.5f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(inOut, t), Evaluate(in, 2 * t) / 2, 1e-4f) << "t=" << t;
        }
    }
}

TEST(EaseTest, NonOvershootingCurvesStayInsideTheUnitRange) {
    for (int i = 0; i < EaseCount; ++i) {
        const std::string name(EaseName(EaseAt(i)));
        // These two families leave the range on purpose; OutBack is already at 1.0876975 halfway.
        if (name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos) continue;
        SCOPED_TRACE(name);
        for (float t = 0; t <= 1.0001f; t += 0.01f) {
            const float v = Evaluate(EaseAt(i), t);
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1 + 1e-6f);
        }
    }
}

TEST(EaseTest, ParsesEveryNameAndRoundTrips) {
    for (int i = 0; i < EaseCount; ++i) {
        // Starting from Linear shows, for the other curves, that ParseEase really wrote its
        // result.
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(EaseAt(i)), parsed)) << EaseName(EaseAt(i));
        EXPECT_EQ(parsed, EaseAt(i));
    }
    Ease ease = Ease::OutBack;
    EXPECT_TRUE(ParseEase("OutQuad", ease));
    EXPECT_EQ(ease, Ease::OutQuad);
    EXPECT_TRUE(ParseEase("InOutBack", ease));
    EXPECT_EQ(ease, Ease::InOutBack);
}

TEST(EaseTest, EmptyNameIsLinearAndUnknownNamesAreRejected) {
    Ease ease = Ease::OutBack;
    EXPECT_TRUE(ParseEase("", ease));
    EXPECT_EQ(ease, Ease::Linear);

    ease = Ease::OutBack;
    // Names must match exactly in case, length and blanks. A failed parse leaves the output alone,
    // so the caller's OutBack survives each attempt.
    for (const char* bad : {"outQuad", "OUTQUAD", "OutQuad ", "Quad", "InOut", "OutBounce2", "InFlash"}) {
        EXPECT_FALSE(ParseEase(bad, ease)) << bad;
        EXPECT_EQ(ease, Ease::OutBack) << bad;
    }
}

}  // namespace
}  // namespace engine
