/*
 * Checks that the masked integers OffsetInt and OffsetLong behave like ordinary numbers in
 * arithmetic, comparison, copying and JSON. Two differences from built-in integers are pinned as
 * well: counting stops at the limits, and the stored bits are not simply the value. Each test
 * builds its own numbers, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "core/common/OffsetInt.h"
#include "core/common/OffsetLong.h"

namespace {

TEST(OffsetIntTest, ReadsAndWritesAsAPlainNumber) {
    OffsetInt count;
    EXPECT_EQ(count.Get(), 0);
    count = 41;
    ++count;
    EXPECT_EQ(static_cast<int>(count), 42);
    count += 8;
    count -= 10;
    EXPECT_EQ(count.Get(), 40);
    EXPECT_EQ(count++, 40);
    EXPECT_EQ(count.Get(), 41);
    EXPECT_TRUE(count > 40);
    count = -7;
    EXPECT_EQ(count.Get(), -7);
    count = std::numeric_limits<int>::min();
    EXPECT_EQ(count.Get(), std::numeric_limits<int>::min());
}

TEST(OffsetIntTest, CountingStopsAtTheLimitsInsteadOfWrapping) {
    OffsetInt count = std::numeric_limits<int>::max() - 1;
    ++count;
    ++count;
    count += 5;
    EXPECT_EQ(count.Get(), std::numeric_limits<int>::max());
    count = std::numeric_limits<int>::min() + 1;
    count -= 7;
    --count;
    EXPECT_EQ(count.Get(), std::numeric_limits<int>::min());
    // Subtracting a negative number counts upwards, so the lower limit must not hold it back: the
    // result is the minimum plus 3.
    count -= -3;
    EXPECT_EQ(count.Get(), std::numeric_limits<int>::min() + 3);
    OffsetLong total = std::numeric_limits<std::int64_t>::max();
    total += 1;
    EXPECT_EQ(total.Get(), std::numeric_limits<std::int64_t>::max());
}

TEST(OffsetIntTest, MemoryDoesNotHoldThePlainValue) {
    // A mask of 0 would store the value itself; masks are per instance.
    int plainHits = 0;
    for (int i = 0; i < 8; ++i) {
        OffsetInt value(12345);
        if (value.MaskedBitsForTests() == 12345u) ++plainHits;
    }
    // A single instance may draw a mask of 0, so the test fails only if all eight show 12345
    // unmasked.
    EXPECT_LT(plainHits, 8);
}

TEST(OffsetIntTest, CopiesKeepTheValueIndependently) {
    OffsetInt a(5);
    OffsetInt b(a);
    OffsetInt c;
    c = a;
    ++a;
    EXPECT_EQ(a.Get(), 6);
    EXPECT_EQ(b.Get(), 5);
    EXPECT_EQ(c.Get(), 5);
}

TEST(OffsetLongTest, JsonCarriesPlainNumbers) {
    // Too large for 32 bits, so any narrowing on the way to JSON would change the digits.
    OffsetLong hp(9'000'000'000LL);
    nlohmann::json json = hp;
    EXPECT_EQ(json.dump(), "9000000000");
    OffsetLong read = nlohmann::json::parse("-12").get<OffsetLong>();
    EXPECT_EQ(read.Get(), -12);

    nlohmann::json record = {{"f", OffsetInt(3)}};
    EXPECT_EQ(record.dump(), R"({"f":3})");
}

}  // namespace
