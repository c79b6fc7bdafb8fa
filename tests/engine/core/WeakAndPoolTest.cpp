// Weak handles (timing, upcasts, equality) and the object pool (reuse, limits, destroyed items).

#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/Weak.h"
#include "engine/core/CoreTestSupport.h"

namespace engine {
namespace {

struct Marker : Component {};

TEST(WeakTest, ReadsEmptyOnlyOnceTheObjectIsReleased) {
    Runtime runtime;
    Node& node = Node::Create("N");
    Marker& marker = node.AddComponent<Marker>();
    Weak<Marker> typed(&marker);
    Weak<Component> base = typed;
    Weak<Node> nodeHandle(&node);
    EXPECT_EQ(base.Get(), &marker);
    // Handles of different static types compare equal when they refer to the same object.
    EXPECT_TRUE(base == typed);
    EXPECT_FALSE(Weak<Node>() == nodeHandle);
    EXPECT_FALSE(Weak<Node>(nullptr));

    // Destroy only marks the node. The handle keeps giving access to it until the end of the next
    // frame, so code that must skip dying nodes has to ask IsDestroyed as well.
    Node::Destroy(node);
    EXPECT_TRUE(nodeHandle);
    EXPECT_TRUE(nodeHandle->IsDestroyed());
    runtime.StepHeadless();
    EXPECT_FALSE(nodeHandle);
    EXPECT_EQ(base.Get(), nullptr);
    // Called by name, because the usual arrow syntax would go on to dereference the null it
    // returns.
    EXPECT_EQ(typed.operator->(), nullptr);

    Weak<Node> reset(&Node::Create("M"));
    // Reset empties the handle only; the node itself is left alone.
    reset.Reset();
    EXPECT_FALSE(reset);
}

TEST(WeakTest, HandlesOutliveTheRuntime) {
    Weak<Node> handle;
    {
        Runtime runtime;
        handle = Weak<Node>(&Node::Create("N"));
    }
    EXPECT_FALSE(handle);
}

TEST(ObjectPoolTest, ReusesReleasedItemsAndCountsThem) {
    int created = 0;
    std::vector<std::string> calls;
    // The callbacks are, in order, create, get, release and drop. The final 1 is the number of
    // idle items the pool keeps.
    ObjectPool<int> pool([&] { return ++created; }, [&](int& v) { calls.push_back("get" + std::to_string(v)); },
                         [&](int& v) { calls.push_back("release" + std::to_string(v)); },
                         [&](int& v) { calls.push_back("drop" + std::to_string(v)); }, 1);
    const int a = pool.Get();
    const int b = pool.Get();
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 2);
    pool.Release(a);
    pool.Release(b);  // over maxIdle: dropped
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(created, 2);
    pool.Release(a);
    test::LogCapture log;
    // The item is already idle, so the pool logs the mistake and skips the release callback: the
    // list below has a single "release1" for this round, not two.
    pool.Release(a);
    EXPECT_TRUE(log.Contains("released twice"));
    pool.Clear();
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"get1", "get2", "release1", "release2", "drop2", "get1", "release1", "drop1"}));
}

TEST(ObjectPoolTest, SkipsPooledNodesDestroyedElsewhere) {
    Runtime runtime;
    int created = 0;
    ObjectPool<Weak<Node>> pool([&] { return Weak<Node>(&Node::Create("Fx" + std::to_string(++created))); },
                                [](Weak<Node>& n) { n->SetActive(true); }, [](Weak<Node>& n) { n->SetActive(false); },
                                [](Weak<Node>& n) {
                                    // The node may have been released by other code while it lay
                                    // in the pool, so the handle is tested before use.
                                    if (n) Node::Destroy(*n);
                                });
    Weak<Node> first = pool.Get();
    Weak<Node> second = pool.Get();
    pool.Release(first);
    EXPECT_FALSE(first->ActiveSelf());
    Node::Destroy(*first);
    runtime.StepHeadless();
    Weak<Node> again = pool.Get();
    // Fx1 was destroyed while idle and Fx2 is still handed out, so the pool has to create a third
    // node.
    EXPECT_EQ(again->Name(), "Fx3") << "the destroyed idle node is skipped";
    EXPECT_TRUE(again->ActiveSelf());
    Node::Destroy(*second);
    runtime.StepHeadless();
    // This node is already gone, and the release callback would reach through an empty handle. The
    // pool must forget the item without calling it, which leaves only the one held in `again`.
    pool.Release(second);
    EXPECT_EQ(pool.CountAll(), 1);
    pool.Release(again);
    pool.Clear();
    // The get callback uses the handle without a test, so the pool must not call it when creation
    // gave an empty one, nor count that item.
    ObjectPool<Weak<Node>> failing([] { return Weak<Node>(); }, [](Weak<Node>& n) { n->SetActive(true); });
    EXPECT_FALSE(failing.Get()) << "a failed creation is handed back untouched";
    EXPECT_EQ(failing.CountAll(), 0);
    // Clear destroyed the last node through the drop callback, and this frame completes the
    // release.
    runtime.StepHeadless();
    EXPECT_TRUE(runtime.Roots().empty());
}

}  // namespace
}  // namespace engine
