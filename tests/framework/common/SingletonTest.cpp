/*
 * Checks that a plain singleton is built on first access, stays the same object until it is reset,
 * and is then built anew. It also checks how class names are shortened for display.
 */
#include "framework/common/Singleton.h"

#include <gtest/gtest.h>

#include "framework/common/TypeName.h"

namespace {

class CountingMagr : public Singleton<CountingMagr> {
public:
    CountingMagr() { ++made; }
    int value = 0;
    static inline int made = 0;
};

TEST(Singleton, CreatedOnFirstReadAndResettable) {
    CountingMagr::ResetState();
    // The counter belongs to the test class, so ResetState leaves it alone and it is zeroed by
    // hand.
    CountingMagr::made = 0;
    EXPECT_FALSE(CountingMagr::HasIns());
    CountingMagr::Ins().value = 5;
    EXPECT_EQ(CountingMagr::Ins().value, 5);
    EXPECT_EQ(&CountingMagr::Ins(), &CountingMagr::Ins());
    EXPECT_EQ(CountingMagr::made, 1);

    CountingMagr::ResetState();
    EXPECT_FALSE(CountingMagr::HasIns());
    EXPECT_EQ(CountingMagr::Ins().value, 0);
    // The read above built a second object, which is why value was back at 0.
    EXPECT_EQ(CountingMagr::made, 2);
    CountingMagr::ResetState();
}

namespace nested {
struct Holder {
    template <class T>
    struct Inner {};
};
}  // namespace nested

TEST(TypeName, ClassNamesDropTheirScope) {
    EXPECT_EQ(TypeName::ClassName<CountingMagr>(), "CountingMagr");
    EXPECT_EQ(TypeName::ClassName<nested::Holder>(), "Holder");
    EXPECT_EQ(TypeName::Unqualified("GameTimer::Timer"), "Timer");
    // Only the scope before the template arguments is dropped; the "::" inside the angle brackets
    // stays.
    EXPECT_EQ(TypeName::Unqualified("a::Pool<b::C, d::E>"), "Pool<b::C, d::E>");
    EXPECT_EQ(TypeName::Unqualified("Plain"), "Plain");
}

}  // namespace
