// Component life cycle, activation propagation, deferred destruction and weak handles.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/Weak.h"
#include "engine/core/CoreTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a callable from one of its hooks; the test decides what the hook does to the scene.
class Hooked : public Component {
public:
    std::function<void(Hooked&)> onUpdate;
    std::function<void(Hooked&)> onEnable;
    std::function<void(Hooked&)> onDisable;
    std::function<void(Hooked&)> onDestroy;
    // Counted before onUpdate is called, so a hook sees 1 during its first update and can use that
    // to act only once.
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        // A test sets only the hooks it needs. Calling an empty std::function throws, so each
        // override checks first.
        if (onUpdate) onUpdate(*this);
    }
    void OnEnable() override {
        if (onEnable) onEnable(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class NodeLifecycleTest : public ::testing::Test {
protected:
    // Must stay declared before runtime. Members are destroyed in reverse order, so the runtime
    // goes first, and the recorders it still tears down can write their last events into a living
    // vector.
    std::vector<std::string> events;
    Runtime runtime;
};

TEST_F(NodeLifecycleTest, HooksRunInOrderAcrossFrames) {
    Node& node = Node::Create("A");
    // On an active node AddComponent runs Awake and OnEnable before it returns. Start waits for
    // the next frame.
    node.AddComponent<Recorder>(events, "a");
    EXPECT_THAT(events, ElementsAre("a:Awake", "a:OnEnable"));
    events.clear();
    // Two frames give one Start but two pairs of Update and LateUpdate.
    runtime.StepHeadless(2);
    EXPECT_THAT(events, ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(NodeLifecycleTest, AllStartsOfAFrameRunBeforeItsUpdates) {
    Node& node = Node::Create("A");
    node.AddComponent<Recorder>(events, "a");
    node.AddComponent<Recorder>(events, "b");
    events.clear();
    runtime.StepHeadless();
    // Each phase finishes for all components before the next begins, so an Update can rely on
    // every component in this frame's batch having started.
    EXPECT_THAT(events, ElementsAre("a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
}

TEST_F(NodeLifecycleTest, InactiveNodeAwakesButEnablesOnlyOnActivation) {
    Node& node = Node::Create("A");
    // Set before the component is added; otherwise AddComponent would enable it at once and the
    // first expectation would also hold OnEnable.
    node.SetActive(false);
    node.AddComponent<Recorder>(events, "a");
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("a:Awake"));
    events.clear();
    node.SetActive(true);
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(NodeLifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    Node& node = Node::Create("A");
    Recorder& recorder = node.AddComponent<Recorder>(events, "a");
    // Disabled after OnEnable but before the first frame, so Start is still owed. It is held back
    // until the component is enabled again, not dropped.
    recorder.SetEnabled(false);
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
    events.clear();
    recorder.SetEnabled(true);
    // Setting the flag to the value it already has does nothing: a single OnEnable is expected
    // below.
    recorder.SetEnabled(true);
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(NodeLifecycleTest, ActivationPropagatesParentFirstAndRespectsOwnFlags) {
    Node& parent = Node::Create("P");
    Node& child = Node::Create("C", &parent);
    Node& grandchild = Node::Create("G", &child);
    Node& sleeper = Node::Create("S", &parent);
    // With its own flag off, this node is never enabled, so switching the parent off and on must
    // give no "s" event at all.
    sleeper.SetActive(false);
    parent.AddComponent<Recorder>(events, "p");
    child.AddComponent<Recorder>(events, "c");
    grandchild.AddComponent<Recorder>(events, "g");
    sleeper.AddComponent<Recorder>(events, "s");
    events.clear();

    parent.SetActive(false);
    EXPECT_THAT(events, ElementsAre("p:OnDisable", "c:OnDisable", "g:OnDisable"));
    // Switching off an ancestor changes the effective state only. The node keeps its own flag,
    // which is how it knows to come back when the parent does.
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
    events.clear();

    parent.SetActive(true);
    EXPECT_THAT(events, ElementsAre("p:OnEnable", "c:OnEnable", "g:OnEnable"));
    EXPECT_FALSE(sleeper.ActiveInHierarchy());
}

TEST_F(NodeLifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Node& node = Node::Create("A");
    Hooked& spawner = node.AddComponent<Hooked>();
    spawner.onUpdate = [this](Hooked& self) {
        // Without the guard the second frame would add another recorder, and its Awake and
        // OnEnable would show up among the events expected there.
        if (self.updates == 1) self.GetNode().AddComponent<Recorder>(events, "late");
    };
    runtime.StepHeadless();
    // The new component is awake and enabled inside the running frame, yet gets neither Start nor
    // LateUpdate in it.
    EXPECT_THAT(events, ElementsAre("late:Awake", "late:OnEnable"));
    events.clear();
    runtime.StepHeadless();
    EXPECT_THAT(events, ElementsAre("late:Start", "late:Update", "late:LateUpdate"));
}

TEST_F(NodeLifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Node& parent = Node::Create("P");
    Node& child = Node::Create("C", &parent);
    parent.AddComponent<Recorder>(events, "p");
    Recorder& childRecorder = child.AddComponent<Recorder>(events, "c");
    runtime.StepHeadless();
    events.clear();

    Weak<Node> parentHandle(&parent);
    Weak<Recorder> childHandle(&childRecorder);
    // The mark reaches the child node and its components at once, while hooks and release wait for
    // the end of the next frame. Until then IsDestroyed and the weak handle disagree on purpose:
    // the object is marked but still in memory.
    Node::Destroy(parent);
    EXPECT_TRUE(parent.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(childRecorder.IsDestroyed());
    EXPECT_EQ(parentHandle.Get(), &parent) << "still valid until the frame ends";
    EXPECT_THAT(events, IsEmpty());

    runtime.StepHeadless();
    // Marked objects get no further updates; the whole subtree is disabled before any OnDestroy.
    EXPECT_THAT(events, ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"));
    EXPECT_FALSE(parentHandle);
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_THAT(runtime.Roots(), IsEmpty());
}

TEST_F(NodeLifecycleTest, DestroyingAComponentKeepsItsNode) {
    Node& node = Node::Create("A");
    Recorder& first = node.AddComponent<Recorder>(events, "a");
    node.AddComponent<Recorder>(events, "b");
    events.clear();
    Weak<Recorder> handle(&first);
    Destroy(first);
    // A second Destroy on a marked component must not queue it twice; OnDisable and OnDestroy are
    // each expected once.
    Destroy(first);
    runtime.StepHeadless();
    // The marked component had not started yet and never does. Its closing hooks come only after
    // the other component's LateUpdate.
    EXPECT_THAT(events, ElementsAre("b:Start", "b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(node.ComponentCount(), 1);
}

TEST_F(NodeLifecycleTest, UpdatesSurviveHooksThatRebuildTheScene) {
    Node& a = Node::Create("A");
    Node& b = Node::Create("B");
    Node& c = Node::Create("C", &b);
    // Added before the Hooked component on the same node, so "a:Update" is recorded before the
    // hook changes the scene.
    a.AddComponent<Recorder>(events, "a");
    Hooked& rebuild = a.AddComponent<Hooked>();
    b.AddComponent<Recorder>(events, "b");
    c.AddComponent<Recorder>(events, "c");
    // A's update tears B apart and builds new things; B's update must not run on a destroyed
    // object, C (moved out first) still updates, the new component waits for the next frame.
    rebuild.onUpdate = [&](Hooked& self) {
        if (self.updates != 1) return;
        // The move has to come before the Destroy below, which marks everything under B at that
        // moment. Left in place, C would be marked too and lose its update.
        c.SetParent(&a);
        Node::Destroy(b);
        Node::Create("Fresh", &a).AddComponent<Recorder>(events, "fresh");
        // Fresh was created after C moved in, so this call runs while A's children are already [C,
        // Fresh], in the middle of the update pass. The pass must still reach C exactly once.
        c.SetAsFirstSibling();
    };
    runtime.StepHeadless();
    // C goes from one active parent to another, so it gets OnParentChanged without being disabled
    // and enabled. B has started in this frame, but its Update and LateUpdate are missing because
    // it was marked first.
    EXPECT_THAT(events, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable",
                                    "a:Start", "b:Start", "c:Start", "a:Update", "c:OnParentChanged", "fresh:Awake",
                                    "fresh:OnEnable", "c:Update", "a:LateUpdate", "c:LateUpdate", "b:OnDisable",
                                    "b:OnDestroy"));
    ASSERT_EQ(a.ChildCount(), 2);
    EXPECT_EQ(a.Child(0).Name(), "C");
    EXPECT_EQ(a.Child(1).Name(), "Fresh");
    events.clear();
    runtime.StepHeadless();
    // The recorder on Fresh, created last frame, gets its Start before any Update of this frame.
    // Updates then run in the order A, C, Fresh.
    EXPECT_THAT(events, ElementsAre("fresh:Start", "a:Update", "c:Update", "fresh:Update", "a:LateUpdate", "c:LateUpdate",
                                    "fresh:LateUpdate"));
    EXPECT_EQ(runtime.Roots().size(), 1u);
}

TEST_F(NodeLifecycleTest, DestroyHooksMayDestroyAndCreateMore) {
    Node& a = Node::Create("A");
    Node& b = Node::Create("B");
    Hooked& hook = a.AddComponent<Hooked>();
    b.AddComponent<Recorder>(events, "b");
    // Runs while the frame's destruction is under way, after all updates. B was not marked
    // earlier, so it still has its full frame, and it is then released in the same frame instead
    // of waiting for the next one.
    hook.onDestroy = [&](Hooked&) {
        Node::Destroy(b);
        Node::Create("Spawned").AddComponent<Recorder>(events, "s");
    };
    events.clear();
    Node::Destroy(a);
    runtime.StepHeadless();
    // "s" is awake and enabled but has no Start, since the start phase of this frame is over.
    EXPECT_THAT(events, ElementsAre("b:Start", "b:Update", "b:LateUpdate", "s:Awake", "s:OnEnable", "b:OnDisable", "b:OnDestroy"));
    ASSERT_EQ(runtime.Roots().size(), 1u);
    EXPECT_EQ(runtime.Roots()[0]->Name(), "Spawned");
}

TEST_F(NodeLifecycleTest, MarkedNodeMovedOutIsStillReleasedAndMovedInGoesAlong) {
    Node& doomed = Node::Create("Doomed");
    Node& escapee = Node::Create("Escapee", &doomed);
    Node& other = Node::Create("Other");
    Node& joiner = Node::Create("Joiner", &other);
    Weak<Node> escapeeHandle(&escapee);
    Weak<Node> joinerHandle(&joiner);
    Node::Destroy(doomed);
    // The mark stays with the node: leaving the doomed parent does not rescue it, and it is
    // released from under its new parent.
    escapee.SetParent(&other);
    // The opposite case: a node moved below a marked parent is marked by the move itself, before
    // any frame runs.
    joiner.SetParent(&doomed);
    EXPECT_TRUE(joiner.IsDestroyed());
    runtime.StepHeadless();
    EXPECT_FALSE(escapeeHandle);
    EXPECT_FALSE(joinerHandle);
    ASSERT_EQ(runtime.Roots().size(), 1u);
    EXPECT_EQ(other.ChildCount(), 0);
}

TEST_F(NodeLifecycleTest, ReparentingUpdatesActivationAndRefusesCycles) {
    LogCapture log;
    Node& inactive = Node::Create("Inactive");
    inactive.SetActive(false);
    Node& node = Node::Create("Node");
    Node& child = Node::Create("Child", &node);
    node.AddComponent<Recorder>(events, "n");
    child.AddComponent<Recorder>(events, "c");
    events.clear();

    // The new parent is inactive, so the subtree is disabled first and told about the move
    // afterwards. The child hears OnParentChanged too, although its direct parent is the same.
    node.SetParent(&inactive);
    EXPECT_THAT(events, ElementsAre("n:OnDisable", "c:OnDisable", "n:OnParentChanged", "c:OnParentChanged"));
    EXPECT_EQ(node.Path(), "Inactive/Node");
    events.clear();

    // The path is now Inactive/Node/Child, so this would close a loop. The call logs an error and
    // leaves the hierarchy as it was.
    inactive.SetParent(&child);
    EXPECT_TRUE(log.Contains("cannot be moved below itself"));
    EXPECT_EQ(inactive.Parent(), nullptr);

    // A null parent makes the node a root again, placed after the existing ones. Nothing inactive
    // is above it any more, so both components are enabled before they hear of the move.
    node.SetParent(nullptr);
    EXPECT_THAT(events, ElementsAre("n:OnEnable", "c:OnEnable", "n:OnParentChanged", "c:OnParentChanged"));
    ASSERT_EQ(runtime.Roots().size(), 2u);
    EXPECT_EQ(runtime.Roots()[1], &node);
}

TEST_F(NodeLifecycleTest, SiblingOrderAndLookups) {
    Node& root = Node::Create("Root");
    Node& a = Node::Create("A", &root);
    Node& b = Node::Create("B", &root);
    Node& c = Node::Create("C", &root);
    Node& deep = Node::Create("Deep", &b);
    deep.AddComponent<Recorder>(events, "d");
    b.SetActive(false);

    // The children go from A, B, C to B, C, A.
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0).Name(), "B");
    EXPECT_EQ(root.Child(2).Name(), "A");
    // An index past the end is clamped to the last place, giving B, A, C. The -5 below is clamped
    // to 0 and restores A, B, C.
    c.SetSiblingIndex(99);
    EXPECT_EQ(c.SiblingIndex(), 2);
    a.SetSiblingIndex(-5);
    EXPECT_EQ(a.SiblingIndex(), 0);

    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("B/Nope"), nullptr);
    EXPECT_EQ(deep.Path(), "Root/B/Deep");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr) << "inactive nodes are skipped";
    // The argument includes inactive nodes. Deep is active by its own flag but sits below the
    // inactive B, so it is found only this way.
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
    root.AddComponent<Recorder>(events, "r");
    // The upward search begins at the node itself and, unlike the downward one, finds a component
    // on an inactive node by default. B has no recorder, so its search goes on to the root.
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), deep.GetComponent<Recorder>());
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), root.GetComponent<Recorder>());
    EXPECT_EQ(deep.Layer(), "Default");
}

TEST_F(NodeLifecycleTest, NewNodesTakeTheParentLayer) {
    Node& root = Node::Create("Root");
    // The layer has to be set before the child is created, because the child takes it over at
    // creation.
    root.SetLayer("UI");
    EXPECT_EQ(Node::Create("Child", &root).Layer(), "UI");
}

TEST(RuntimeTeardownTest, DestroysEverythingIncludingWhatDestroyHooksCreate) {
    // Both locals live outside the inner block because the hooks run by the Runtime's destructor
    // still write to them.
    std::vector<std::string> events;
    Weak<Node> survivor;
    {
        Runtime runtime;
        Node& parent = Node::Create("P");
        parent.AddComponent<Recorder>(events, "p");
        Node::Create("C", &parent).AddComponent<Recorder>(events, "c");
        Hooked& hook = Node::Create("H").AddComponent<Hooked>();
        // Creates a node while the runtime is being torn down, so teardown has to go on until
        // nothing is left, not just walk the roots it began with.
        hook.onDestroy = [&](Hooked&) {
            Node& late = Node::Create("Late");
            late.AddComponent<Recorder>(events, "late");
            survivor = Weak<Node>(&late);
        };
        events.clear();
    }
    // P's subtree is finished before H's hook runs. The late node gets a complete set of closing
    // hooks but never a Start, as no frame runs any more.
    EXPECT_THAT(events, ElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy", "late:Awake",
                                    "late:OnEnable", "late:OnDisable", "late:OnDestroy"));
    EXPECT_FALSE(survivor);
    EXPECT_EQ(Runtime::Current(), nullptr);
}

}  // namespace
}  // namespace engine
