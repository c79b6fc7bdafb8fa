/*
 * Checks the shared random generator for repeatability, bounds and uniformity. Random keeps one
 * sequence for the whole program, so every draw moves it on and a replay has to repeat the same
 * calls in the same order after the same seed. Tests that examine bounds or statistics seed it
 * with a fixed number first, which makes their outcome the same on each run. The fixture reseeds
 * from the operating system afterwards.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Advances the shared sequence by count draws; max itself is excluded, as in Random::Range.
std::vector<int> Draw(int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(min, max));
    return values;
}

class RandomTest : public ::testing::Test {
protected:
    // Later tests in this program must not depend on where these left the sequence.
    void TearDown() override { Random::SeedFromOS(); }
};

TEST_F(RandomTest, ASeedFixesTheSequenceOnEveryPlatform) {
    Random::Seed(20240601);
    const std::vector<int> first = Draw(12, 0, 1000);
    const double value = Random::Value01();
    const float real = Random::Range(-2.0f, 2.0f);
    // The replay below repeats the calls in the same order: twelve integers, one Value01, one
    // real. Swapping them would pair different parts of the sequence.
    Random::Seed(20240601);
    EXPECT_EQ(Draw(12, 0, 1000), first);
    EXPECT_EQ(Random::Value01(), value);
    EXPECT_EQ(Random::Range(-2.0f, 2.0f), real);

    // The generator is ours, not a standard library's: these numbers never change.
    EXPECT_EQ(first, (std::vector<int>{349, 493, 900, 576, 692, 341, 68, 426, 905, 387, 416, 358}));
    EXPECT_EQ(value, 0.2914993189496986);
    EXPECT_EQ(real, -1.22068167f);

    Random::Seed(20240602);
    EXPECT_NE(Draw(12, 0, 1000), first);
}

TEST_F(RandomTest, SeedFromOSGivesDifferentSequences) {
    Random::SeedFromOS();
    // Eight draws from almost the full int range make an accidental match practically impossible.
    const std::vector<int> first = Draw(8, INT_MIN, INT_MAX);
    Random::SeedFromOS();
    EXPECT_NE(Draw(8, INT_MIN, INT_MAX), first);
}

TEST_F(RandomTest, IntegerRangeStaysInsideHalfOpenBounds) {
    Random::Seed(7);
    struct Case {
        int min, max;
    };
    // The widths run from a single value, {0, 1}, to INT_MIN..INT_MAX, whose 2^32 - 1 values do
    // not fit an int. Others touch either end of the type or cross zero.
    const std::vector<Case> cases = {{0, 1},           {-3, 3},          {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
                                     {INT_MIN, INT_MIN + 2}, {-1, 0},     {0, 16},            {1000000, 1000003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ", " << c.max);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // Widened before subtracting, because INT_MAX - INT_MIN overflows int.
        const long long span = static_cast<long long>(c.max) - c.min;
        // With at most 16 values, 20000 draws leave practically no chance of missing one; wider
        // ranges are checked for bounds only.
        if (span <= 16) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span);  // every value drawn
        }
    }
    // An empty or reversed range yields its minimum.
    for (auto [min, max] : std::vector<std::pair<int, int>>{{5, 5}, {7, 3}, {INT_MAX, INT_MIN}}) {
        EXPECT_EQ(Random::Range(min, max), min);
    }
}

TEST_F(RandomTest, RealRangeStaysInsideClosedBounds) {
    Random::Seed(8);
    struct Case {
        float a, b;
    };
    // {5, 1} has its bounds reversed, the width of -FLT_MAX..FLT_MAX exceeds the largest float,
    // and the last pair leaves few floats between its ends.
    const std::vector<Case> cases = {{0.0f, 1.0f}, {-5.0f, 5.0f}, {5.0f, 1.0f}, {-FLT_MAX, FLT_MAX}, {1.0e-3f, 1.0001e-3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
        for (int i = 0; i < 20000; ++i) {
            const float value = Random::Range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100000; ++i) {
        const double value = Random::Value01();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

TEST_F(RandomTest, DrawsAreUniform) {
    Random::Seed(12345);
    constexpr int draws = 600000;

    std::array<int, 6> dice{};
    // Range(1, 7) yields 1 to 6, so subtracting 1 gives an index into the six counters.
    for (int i = 0; i < draws; ++i) ++dice[Random::Range(1, 7) - 1];
    double chiSquare = 0;
    for (int count : dice) {
        const double expected = draws / 6.0;
        chiSquare += (count - expected) * (count - expected) / expected;
        // Each face is expected 100000 times and may differ by 1000.
        EXPECT_NEAR(count, expected, expected * 0.01);
    }
    EXPECT_LT(chiSquare, 25.0);  // 5 degrees of freedom: far beyond the 99.9th percentile

    // With 3·2^30 outcomes a 32-bit modulo would draw the lowest third twice as often (half the
    // draws instead of a third).
    int lowThird = 0;
    // The range holds 2^31 + 2^30 = 3·2^30 values, and the comparison adds 1 for each draw among
    // the lowest 2^30.
    for (int i = 0; i < draws; ++i) lowThird += Random::Range(INT_MIN, 1 << 30) < INT_MIN + (1 << 30);
    EXPECT_NEAR(lowThird / static_cast<double>(draws), 1.0 / 3.0, 0.005);

    std::array<int, 10> tenths{};
    double sum = 0;
    for (int i = 0; i < draws; ++i) {
        // Value01 stays below 1, so the index stays within 0 to 9: 0.95 counts in slot 9.
        ++tenths[static_cast<int>(Random::Value01() * 10)];
        sum += Random::Range(-1.0f, 3.0f);
    }
    for (int count : tenths) EXPECT_NEAR(count, draws / 10.0, draws / 10.0 * 0.02);
    // The midpoint of -1 and 3 is 1.
    EXPECT_NEAR(sum / draws, 1.0, 0.01);
}

}  // namespace
}  // namespace engine
