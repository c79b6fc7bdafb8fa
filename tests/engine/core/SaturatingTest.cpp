// Counters that outside input can push to the edge of their type stop there.

#include "engine/core/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

TEST(SaturatingTest, StopsAtTheLimitsAndIsExactInside) {
    EXPECT_EQ(SaturatingAdd(Max, 1), Max);
    EXPECT_EQ(SaturatingAdd(Max - 1, 1), Max);
    EXPECT_EQ(SaturatingAdd(Min, -1), Min);
    EXPECT_EQ(SaturatingAdd(Max, Min), -1);
    EXPECT_EQ(SaturatingSub(0, Min), Max);  // −INT_MIN does not exist
    EXPECT_EQ(SaturatingSub(Min, 1), Min);
    EXPECT_EQ(SaturatingSub(5, 7), -2);
    EXPECT_EQ(SaturatingAdd<std::int64_t>(std::numeric_limits<std::int64_t>::max(), 1),
              std::numeric_limits<std::int64_t>::max());
    int counter = Max - 1;
    EXPECT_EQ(SaturatingIncrement(counter), Max);
    EXPECT_EQ(SaturatingIncrement(counter), Max);
    static_assert(SaturatingAdd(2, 3) == 5);
}

}  // namespace
}  // namespace engine
