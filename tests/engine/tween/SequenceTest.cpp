/*
 * Drives sequences of tweens by hand and checks where tweens and callbacks land on the timeline,
 * how loops, kills and nesting behave, and which edits are refused. Each test builds a Sequence,
 * lets the fixture's manager advance it through Step, then compares captured floats and the events
 * list with what the playhead should have reached. The manager must exist before a tween or
 * sequence is created, because creation registers with the current manager. Timelines have to be
 * complete before the first update, since a playing sequence refuses additions.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/CapturedLog.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Passes the same step as scaled and as real time, so SetUpdate makes no difference to tests
    // that advance through here.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) manager.Update(seconds, seconds);
    }
    // The tween keeps a reference to value, so the float must outlive every update that can still
    // write it. Linear easing makes the expected value equal to the fraction of the duration
    // played.
    TweenHandle Linear(float& value, float end, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The name is copied into the callback, but the events list is reached through the fixture, so
    // the order of entries is the order of firing.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name); };
    }

    TweenManager manager;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1))      // 0 – 1
        .Join(Linear(b, 1, 0.5f))  // 0 – 0.5
        .Append(Linear(c, 1, 1))   // 1 – 2
        .Insert(0.5f, Linear(d, 1, 1));  // 0.5 – 1.5
    // The length is the latest end on the timeline: c ends at 2, while the inserted d ends at 1.5
    // and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2);

    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_FLOAT_EQ(d, 0);
    // The playhead is now at 0.75, so b is past its end at 0.5 and stays at 1, while d has played
    // 0.75 - 0.5 = 0.25.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(d, 0.25f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_FLOAT_EQ(d, 0.75f);
    Step(1);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinFollowsTheLastInsertedTween) {
    float a = 0;
    float b = 0;
    Sequence s = Sequence::Create();
    // Join takes the start of the tween placed last, here 0.5, and not the end of the interval at
    // 1. Both tweens run from 0.5 to 1.5, so each is halfway at 1 and the duration grows to 1.5.
    s.AppendInterval(1).Insert(0.5f, Linear(a, 1, 1)).Join(Linear(b, 1, 1));
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
}

TEST_F(SequenceTest, CallbacksFireInTimelineOrderOncePerPass) {
    float a = 0;
    Sequence s = Sequence::Create();
    // Positions are start at 0, a from 0 to 1, "after a" at 1, "half" at 0.5 and "end" at 1.5.
    // "half" is added after "after a" yet must fire before it, so position decides and not the
    // order of the calls.
    s.AppendCallback(Mark("start"))
        .Append(Linear(a, 1, 1))
        .AppendCallback(Mark("after a"))
        .InsertCallback(0.5f, Mark("half"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("end"));
    s.OnComplete(Mark("complete"));

    Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    Step(0.1f);
    EXPECT_EQ(events.size(), 1u);
    // Moves the playhead from 0.2 to 0.55, across "half" only.
    Step(0.35f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half"}));
    Step(5);  // one large step passes the rest, each once, in order
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half", "after a", "end", "complete"}));
}

TEST_F(SequenceTest, CallbackAtTheVeryStartFiresOnTheFirstUpdateEvenAfterADelay) {
    Sequence s = Sequence::Create();
    s.AppendCallback(Mark("zero")).AppendInterval(1).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_TRUE(events.empty());
    // This step uses up exactly the rest of the delay, leaving the playhead at 0. The callback
    // placed at 0 still has to fire, although no timeline time has passed.
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"zero"}));
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequenceCompletesOnTheFirstUpdate) {
    Sequence s = Sequence::Create();
    // Both callbacks sit at 0, so a loop takes no time. Endless loops of zero length would never
    // use up a step, so the sequence ends after one pass instead.
    s.AppendCallback(Mark("a")).AppendCallback(Mark("b")).SetLoops(-1);
    s.OnComplete(Mark("complete"));
    Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

// The pattern of a rune swap: out and back on one property, in two tweens.
TEST_F(SequenceTest, ConsecutiveTweensOnOneValueEndRightAfterALargeStep) {
    float x = 100;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 250, 0.15f)).AppendCallback(Mark("front")).Append(Linear(x, 100, 0.15f));
    // One step crosses the whole 0.3 s. Both tweens write x, so the later one must write last, or
    // x would be left at 250.
    Step(1);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"front"}));

    float y = 100;
    Sequence t = Sequence::Create();
    t.Append(Linear(y, 250, 0.15f)).Append(Linear(y, 100, 0.15f));
    // The first tween ends at 0.15 with y at 250, and the remaining 0.05 s is a third of the
    // second, giving 250 - 50 = 200.
    Step(0.2f);  // the second tween starts from where the first really ended
    EXPECT_NEAR(y, 250 - 150 * (0.05f / 0.15f), 1e-3f);
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndRepeatTheCallbacks) {
    float x = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1)).InsertCallback(1, Mark("middle"));
    s.SetLoops(2, LoopType::Restart);
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 15);
    // 2.5 s in total is 0.5 s into the second loop, where the first tween is halfway from 0 to 10.
    // "middle" sits at 1 and has not been reached again.
    Step(1);  // into the second loop: back to the start values
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(events.size(), 1u);
    // The second loop is now at 1.25: a quarter of the way from 10 to 20 is 12.5, and "middle" has
    // been passed a second time.
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 12.5f);
    EXPECT_EQ(events.size(), 2u);
    Step(10);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float x = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 10, 1)).Append(Linear(x, 20, 1)).InsertCallback(0.5f, Mark("a")).InsertCallback(1.5f, Mark("b"));
    s.SetLoops(2, LoopType::Yoyo);
    Step(2);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    // One second into the backward loop the playhead is back at 1, the joint between the two
    // tweens, having crossed "b" at 1.5 again.
    Step(1);
    EXPECT_FLOAT_EQ(x, 10);
    // The playhead lands exactly on 0.5, which counts as reaching "a". Callbacks on the way back
    // therefore come in reverse order.
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "b", "a"}));
    Step(1);
    EXPECT_FLOAT_EQ(x, 0);
}

TEST_F(SequenceTest, EndlessSequenceKilledWithCompleteFinishesItsCurrentLoop) {
    float x = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 10, 1)).AppendCallback(Mark("end")).SetLoops(-1);
    EXPECT_TRUE(std::isinf(s.Duration()));
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 5);
    // The sequence is halfway through its second loop, and "end" has fired once. Completing plays
    // only the rest of this loop, since endless loops have no last one, and that fires "end" once
    // more.
    s.Kill(true);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "end"}));
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    float a = 0;
    float b = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(b, 1, 1)).AppendCallback(Mark("inner end"));
    // The loops are set before the inner sequence is appended, so it takes up 2 s and the outer
    // one lasts 1 + 2 = 3.
    inner.SetLoops(2);
    Sequence outer = Sequence::Create();
    outer.Append(Linear(a, 1, 1)).Append(inner).AppendCallback(Mark("outer end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 3);
    Step(1.5f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(b, 0.5f);  // second loop of the inner sequence
    EXPECT_EQ(events, (std::vector<std::string>{"inner end"}));
    EXPECT_TRUE(inner.IsActive());
    // The playhead passes 3, where the inner sequence's second "inner end" and "outer end" share a
    // position. The child's callback comes first.
    Step(1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"inner end", "inner end", "outer end"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, ChildCompletionCallbacksFireAsThePlayheadPassesThem) {
    float a = 0;
    TweenHandle child = Linear(a, 1, 0.5f).OnComplete(Mark("child"));
    Sequence s = Sequence::Create();
    s.Append(child).AppendInterval(1);
    Step(0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(child.IsActive());
    // Moves the playhead from 0.25 to 0.75, past the child's end at 0.5, so its own callback fires
    // while the sequence is still running.
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"child"}));
    Step(1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SequenceTest, KillStopsTheSequenceAndItsChildren) {
    float a = 0;
    int killed = 0;
    TweenHandle child = Linear(a, 1, 1);
    Sequence s = Sequence::Create();
    s.Append(child).AppendCallback(Mark("end"));
    s.OnKill([&] { ++killed; });
    Step(0.5f);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(killed, 1);
    // A further second would have carried the playhead past "end" at 1. The value stays at 0.5 and
    // nothing fires, because a plain kill does not finish the timeline.
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillWithCompleteRendersTheEndAndFiresThePassedCallbacks) {
    float a = 0;
    float b = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1)).AppendCallback(Mark("hit")).Append(Linear(b, 1, 1)).AppendCallback(Mark("end"));
    s.OnComplete(Mark("complete"));
    Step(0.5f);
    // From 0.5, completion still has to cross "hit" at 1 and "end" at 2, so both fire in order
    // before the sequence's own completion callback.
    s.Kill(true);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "end", "complete"}));
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRestOfTheStep) {
    float a = 0;
    Sequence s;
    s = Sequence::Create();
    // Three callbacks share position 0 and run in the order added. The second kills the sequence,
    // so neither the third nor the tween may run, although the step of 2 s covers them all.
    s.AppendCallback(Mark("first"))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Mark("never"))
        .Append(Linear(a, 1, 1));
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackThatCompletesItsSequencePlaysItToTheEnd) {
    float a = 0;
    Sequence s;
    s = Sequence::Create();
    s.AppendCallback([&] { s.Kill(true); }).Append(Linear(a, 1, 1)).AppendCallback(Mark("end"));
    s.OnComplete(Mark("complete"));
    // The step is only 0.1 s, but the callback at 0 asks for completion, so a reaches 1 and "end"
    // fires within this same update.
    Step(0.1f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "complete"}));
}

TEST_F(SequenceTest, CallbacksMayCreateAndKillOtherTweens) {
    float a = 0;
    float b = 0;
    TweenHandle other = Linear(b, 1, 1);
    TweenHandle created;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f).AppendCallback([&] {
        other.Kill();
        created = Linear(a, 1, 1);
    });
    // The tween created by the callback is active at once but gets no time from the update that
    // created it, so a stays 0 until the next step.
    Step(0.5f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_TRUE(created.IsActive());
    EXPECT_FLOAT_EQ(a, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, LinkedChildStopsAloneWhenItsTargetGoes) {
    float a = 0;
    float b = 0;
    bool alive = true;
    Sequence s = Sequence::Create();
    // The link is set on the first child only, so when its target goes the other child and the
    // callback carry on as placed.
    s.Append(Linear(a, 1, 1).SetLink([&] { return alive; })).Join(Linear(b, 1, 1)).AppendCallback(Mark("end"));
    Step(0.5f);
    alive = false;
    Step(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, RefusesTweensThatCannotBePlaced) {
    float a = 0;
    TweenHandle running = Linear(a, 1, 1);
    // One update is enough to make the tween count as playing on its own, after which no sequence
    // can take it.
    Step(0.1f);
    Sequence s = Sequence::Create();
    s.AppendInterval(1);
    test::CapturedLog log;
    s.Append(running);  // already playing on its own
    EXPECT_EQ(log.Count(LogLevel::Error, "already playing"), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    s.Append(s);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot contain itself"), 1);

    Sequence fresh = Sequence::Create();
    TweenHandle child = Linear(a, 5, 1);
    fresh.Append(child);
    Sequence other = Sequence::Create();
    other.Append(child);
    EXPECT_EQ(log.Count(LogLevel::Error, "already inside a sequence"), 1);
    // A child belongs to its sequence, so killing it through its own handle is refused with a
    // warning, as is the ease change below. That makes two warnings, and the child stays active.
    child.Kill();
    child.SetEase(Ease::InQuad);  // its place on the timeline is fixed
    EXPECT_EQ(log.Count(LogLevel::Warning, "inside a sequence"), 2);
    EXPECT_TRUE(child.IsActive());

    Step(0.1f);  // s is playing now: its timeline is fixed
    s.AppendCallback(Mark("late"));
    EXPECT_EQ(log.Count(LogLevel::Error, "already playing"), 2);
    EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, EndlessChildLoopsCountOnceInsideASequence) {
    float a = 0;
    test::CapturedLog log;
    Sequence s = Sequence::Create();
    // An endless child would leave "end" without a position, so its loops are cut to one, with a
    // warning, when it is appended.
    s.Append(Linear(a, 1, 0.5f).SetLoops(-1)).AppendCallback(Mark("end"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "endless loops"), 1);
    Step(1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequenceEaseShapesTheWholeTimeline) {
    float a = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1)).SetEase(Ease::InQuad);
    // The ease bends the playhead: half the time gives 0.5 * 0.5 = 0.25 of the timeline, where the
    // linear child reads 0.25.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, UnscaledSequenceDrivesItsChildrenWithRealTime) {
    float a = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 1)).SetUpdate(true);
    // No scaled time passes, only 0.5 s of real time. The child never asked for real time itself;
    // it follows the sequence's setting.
    manager.Update(0, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

}  // namespace
}  // namespace engine
