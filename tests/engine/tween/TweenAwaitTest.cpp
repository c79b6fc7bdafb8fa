/*
 * Checks that a coroutine waiting on a tween or sequence is resumed when that ends, whether by
 * completion, a kill or the loss of its target. Routines are started on a Host component and write
 * their progress to a Trace, while the tests step frames and read the trace between them. Within a
 * frame routines run before tweens, so a waiting routine notices an end one frame later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenTestFixture.h"

namespace engine {
namespace {

class Host : public Component {};

// The scale is recorded at the moment of resuming, which tells a completed tween (2) from one
// killed on the way (below 2).
struct Trace {
    std::vector<std::string> steps;
    std::vector<float> scales;
};

// The coroutine keeps copies of the pointers, so the node and the trace must still exist when it
// resumes.
Routine AwaitTween(TweenHandle tween, Node* node, Trace* trace) {
    trace->steps.push_back("start");
    co_await tween;
    trace->steps.push_back("resumed");
    trace->scales.push_back(node->Rect().LocalScale().x);
}

// Touches nothing but the trace: the tween's target may be gone when it resumes.
Routine RecordRelease(TweenHandle tween, Trace* trace) {
    co_await tween;
    trace->steps.push_back("released");
}

// Writes nothing before waiting, so an empty trace means the sequence has not let it go yet.
Routine AwaitSequence(Sequence sequence, Trace* trace) {
    co_await sequence;
    trace->steps.push_back("sequence done");
}

class TweenAwaitTest : public test::TweenTestFixture {
protected:
    Node& node = Node::Create("Node");
    Host& host = node.AddComponent<Host>();
    Trace trace;
};

TEST_F(TweenAwaitTest, RoutineResumesOnceTheTweenHasCompleted) {
    TweenHandle tween = DOScale(node, 2.0f, 0.1f);
    RoutineHandle routine = host.StartRoutine(AwaitTween(tween, &node, &trace));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start"}));
    StepFrames(6);  // 0.1 s: the tween ends in the tween pass of the sixth frame
    EXPECT_TRUE(routine.IsRunning());
    StepFrames(1);  // the routine pass of the next frame sees it
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start", "resumed"}));
    EXPECT_FLOAT_EQ(trace.scales.at(0), 2);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(TweenAwaitTest, KilledTweenReleasesTheRoutine) {
    TweenHandle tween = DOScale(node, 2.0f, 10);
    host.StartRoutine(AwaitTween(tween, &node, &trace));
    StepFrames(2);
    tween.Kill();
    StepFrames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start", "resumed"}));
    EXPECT_LT(trace.scales.at(0), 2);
}

TEST_F(TweenAwaitTest, EndedOrEmptyHandleDoesNotWait) {
    // With nothing to wait for, the routine runs through to its end inside StartRoutine, before
    // any frame is stepped.
    host.StartRoutine(AwaitTween(TweenHandle(), &node, &trace));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start", "resumed"}));
}

TEST_F(TweenAwaitTest, SequencesAreAwaitableToo) {
    Sequence s = Sequence::Create();
    s.Append(DOScale(node, 2.0f, 0.05f)).AppendInterval(0.05f);
    host.StartRoutine(AwaitSequence(s, &trace));
    // Three frames are 0.05 s, enough for the tween but not for the interval after it. The
    // sequence needs six frames, and the routine resumes in the seventh.
    StepFrames(3);
    EXPECT_TRUE(trace.steps.empty());
    StepFrames(5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"sequence done"}));
}

TEST_F(TweenAwaitTest, TweenOnADestroyedTargetReleasesItsAwaiter) {
    Node& other = Node::Create("Other");
    TweenHandle tween = DOScale(other, 2.0f, 10);
    // The routine is hosted on node, not on the node destroyed below, so it survives the loss of
    // the tween's target.
    host.StartRoutine(RecordRelease(tween, &trace));
    StepFrames(1);
    Node::Destroy(other);
    StepFrames(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"released"}));
}

}  // namespace
}  // namespace engine
