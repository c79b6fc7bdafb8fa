/*
 * Checks the running damage value that buffs add to and multiply, together with the text trail of
 * those steps. A table of cases starts from an origin, applies one or two operations and compares
 * the final value and the trail. Results stay between 0 and the largest 64-bit integer, and the
 * operations take effect in call order.
 */
#include "core/rune/RuneBuffDamageData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kMax = INT64_MAX;

// The operations are a callable, so a case can chain several or write the damage directly. That is
// how values near 2^62 are set up, since the origin is only an int.
struct DamageCase {
    const char* name;
    int origin;
    std::function<void(RuneBuffDamageData&)> apply;
    std::int64_t damage;
    std::string trail;
};

TEST(RuneBuffDamageDataTest, ArithmeticSaturatesAndKeepsTheTrailInOrder) {
    // Order matters: (10 + 5) * 3 = 45, but 10 * 3 + 5 = 35. The trail records the operand of each
    // step, not the clamped result, so 10 - 20 gives 0 and still writes "- 20". The magnitude of
    // INT64_MIN is one more than the largest signed value, so it must be printed without negating
    // it as a signed number.
    const std::vector<DamageCase> cases = {
        {"+5 then x3", 10, [](RuneBuffDamageData& d) { d.AddAdditionDamage(5); d.AddMultiplyDamage(3); }, 45, "+ 5 * 3 "},
        {"x3 then +5", 10, [](RuneBuffDamageData& d) { d.AddMultiplyDamage(3); d.AddAdditionDamage(5); }, 35, "* 3 + 5 "},
        {"negative factor", 10, [](RuneBuffDamageData& d) { d.AddMultiplyDamage(-2); }, 0, "* -2 "},
        {"factor 0", 10, [](RuneBuffDamageData& d) { d.AddMultiplyDamage(0); }, 0, "* 0 "},
        {"addition below zero", 10, [](RuneBuffDamageData& d) { d.AddAdditionDamage(-20); }, 0, "- 20 "},
        {"negative addition above zero", 10, [](RuneBuffDamageData& d) { d.AddAdditionDamage(-4); }, 6, "- 4 "},
        {"addition of 0 writes the minus form", 10, [](RuneBuffDamageData& d) { d.AddAdditionDamage(0); }, 10, "- 0 "},
        {"product wraps negative", 0, [](RuneBuffDamageData& d) { d.FinallyDamage = std::int64_t{1} << 62; d.AddMultiplyDamage(2); },
         kMax, "* 2 "},
        // Wrapping would land on 4 and on +2^62: overflow saturates, a negative factor gives 0.
        {"product wraps round to positive", 0,
         [](RuneBuffDamageData& d) { d.FinallyDamage = (std::int64_t{1} << 62) + 1; d.AddMultiplyDamage(4); }, kMax, "* 4 "},
        {"negative factor that wraps positive", 0,
         [](RuneBuffDamageData& d) { d.FinallyDamage = std::int64_t{1} << 62; d.AddMultiplyDamage(-3); }, 0, "* -3 "},
        {"addition overflows", 0, [](RuneBuffDamageData& d) { d.FinallyDamage = kMax - 1; d.AddAdditionDamage(5); }, kMax, "+ 5 "},
        {"saturated stays saturated", 0, [](RuneBuffDamageData& d) { d.FinallyDamage = kMax; d.AddAdditionDamage(1); d.AddMultiplyDamage(3); },
         kMax, "+ 1 * 3 "},
        {"most negative addition", 10, [](RuneBuffDamageData& d) { d.AddAdditionDamage(INT64_MIN); }, 0, "- 9223372036854775808 "},
    };
    for (const DamageCase& c : cases) {
        // A fresh instance for each case keeps the damage and trail of one from reaching the next.
        RuneBuffDamageData data = RuneBuffDamageData::NewInstance(c.origin);
        c.apply(data);
        EXPECT_EQ(data.FinallyDamage.Get(), c.damage) << c.name;
        EXPECT_EQ(data.LogString, c.trail) << c.name;
    }
}

TEST(RuneBuffDamageDataTest, NewInstanceStartsCleanAndCopiesKeepTheValue) {
    RuneBuffDamageData data = RuneBuffDamageData::NewInstance(12);
    EXPECT_EQ(data.FinallyDamage.Get(), 12);
    EXPECT_EQ(data.LogString, "");
    const RuneBuffDamageData copy = data;
    data.AddAdditionDamage(1);
    // The source has moved on to 13 while the copy still holds 12, so the two do not share their
    // value.
    EXPECT_EQ(copy.FinallyDamage.Get(), 12);
    // The 64-bit value is not held in the plain.
    EXPECT_NE(copy.FinallyDamage.MaskedBitsForTests(), 12u);
}

}  // namespace
