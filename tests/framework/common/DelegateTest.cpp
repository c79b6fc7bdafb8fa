/*
 * Pins down when two delegates count as equal and how a multicast list uses that equality to
 * detach. Bound functions append a tag and their argument to a shared call log, so a test can
 * compare both which callbacks ran and in what order. The last test changes the list from inside a
 * callback.
 */
#include "framework/common/Delegate.h"
#include "framework/common/MulticastDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Free functions have no fixture to write to, so the log is reached through this pointer. It is
// valid only between SetUp and TearDown.
std::vector<std::string>* gCalls = nullptr;

struct Counter {
    std::string name;
    void Hit(int value) { gCalls->push_back(name + std::to_string(value)); }
    void Other(int value) { gCalls->push_back(name + "o" + std::to_string(value)); }
};

void FreeHit(int value) { gCalls->push_back("f" + std::to_string(value)); }
void OtherFreeHit(int value) { gCalls->push_back("g" + std::to_string(value)); }

class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

using D = Delegate<void(int)>;

TEST_F(DelegateTest, IdentityIsTheFunctionAndTheObjectItIsBoundTo) {
    Counter a{"a"}, b{"b"};
    auto lambda = [](int) {};
    // The body is the same, but every lambda expression has its own type, so the two must compare
    // as different.
    auto otherLambda = [](int) {};
    std::string big(100, 'x');
    auto heavy = [big](int) {};  // too large to be stored inline

    EXPECT_EQ(D::Bind(&a, &Counter::Hit), D::Bind(&a, &Counter::Hit));
    EXPECT_NE(D::Bind(&a, &Counter::Hit), D::Bind(&b, &Counter::Hit));
    EXPECT_NE(D::Bind(&a, &Counter::Hit), D::Bind(&a, &Counter::Other));
    EXPECT_EQ(D::Bind(&FreeHit), D::Bind(&FreeHit));
    EXPECT_NE(D::Bind(&FreeHit), D::Bind(&OtherFreeHit));
    EXPECT_EQ(D::Bind(&a, lambda), D::Bind(&a, lambda));
    EXPECT_NE(D::Bind(&a, lambda), D::Bind(&b, lambda));
    EXPECT_NE(D::Bind(&a, lambda), D::Bind(&a, otherLambda));
    // A captured string does not spoil equality: the same lambda bound to the same object is still
    // the same delegate.
    EXPECT_EQ(D::Bind(&a, heavy), D::Bind(&a, heavy));
    EXPECT_NE(D::Bind(&a, &Counter::Hit), D::Bind(&a, lambda));
    EXPECT_EQ(D(), D());
    EXPECT_NE(D(), D::Bind(&FreeHit));
}

TEST_F(DelegateTest, CallsTheBoundFunctionAlsoThroughCopies) {
    Counter a{"a"};
    std::string prefix(64, 'p');
    int seen = 0;
    D member = D::Bind(&a, &Counter::Hit);
    // A lambda may be bound without an object. `seen` is captured by reference, so the call
    // through the copy reaches this variable: 1 + 64 = 65.
    D heavy = D::Bind(nullptr, [prefix, &seen](int value) { seen = value + static_cast<int>(prefix.size()); });
    D copy = heavy;
    member(3);
    copy(1);
    EXPECT_EQ(calls, std::vector<std::string>{"a3"});
    EXPECT_EQ(seen, 65);
    EXPECT_TRUE(static_cast<bool>(member));
    EXPECT_FALSE(static_cast<bool>(D()));
}

using M = MulticastDelegate<void(int)>;

TEST_F(DelegateTest, MulticastInvokesInAttachOrderAndDetachesTheLastEqualOne) {
    Counter a{"a"};
    M list;
    list.Attach(&a, &Counter::Hit);
    list.Attach(&FreeHit);
    list.Attach(&a, &Counter::Hit);
    list.Attach(&a, &Counter::Other);
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "f1", "a1", "ao1"}));

    calls.clear();
    list.Detach(&a, &Counter::Hit);  // the second attachment goes
    // The list is now Hit, FreeHit, Other, and the new Hit goes to the end. Had the first Hit been
    // detached instead, the log would start with "f2".
    list.Attach(&a, &Counter::Hit);
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "f2", "ao2", "a2"}));

    calls.clear();
    list += &OtherFreeHit;
    list -= &OtherFreeHit;
    list.Detach(&OtherFreeHit);  // no longer attached: nothing
    list.Detach(&FreeHit);
    // Four were attached, OtherFreeHit came and went, and FreeHit was detached, which leaves
    // three.
    EXPECT_EQ(list.Count(), 3u);
    list.Clear();
    list.Invoke(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(list.Empty());
}

TEST_F(DelegateTest, MulticastCallbacksMayChangeTheListWhileItRuns) {
    M list;
    Counter a{"a"};
    // Clearing removes this very callback while it is still running, so an invocation must not
    // depend on the list's entries staying in place.
    auto clearer = [&list](int) { list.Clear(); };
    list.Attach(&a, clearer);
    list.Attach(&a, &Counter::Hit);
    list.Invoke(1);  // the running call still reaches the second callback
    EXPECT_EQ(calls, std::vector<std::string>{"a1"});
    calls.clear();
    // The clearing takes effect from the next call on, which finds nothing to run.
    list.Invoke(2);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
