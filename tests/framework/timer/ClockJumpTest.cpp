// A headless clock that jumps over idle frames gives exactly what 1/60 s steps give: every time
// source acts in the same frame, at the same game time and in the same order, and the frames in
// which only time passes are not run.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/timer/Timer.h"

namespace {

// One noted moment. The defaulted comparison also compares both times with no tolerance, so a
// jumped run has to reach exactly the same doubles as a stepped one.
struct Event {
    std::string what;
    int frame = 0;
    double time = 0;
    double realTime = 0;
    bool operator==(const Event&) const = default;
};

// Found by googletest through the argument's namespace, so a mismatch between two runs prints
// readable events.
void PrintTo(const Event& event, std::ostream* out) {
    *out << event.what << "@" << event.frame << "(" << event.time << ", " << event.realTime << ")";
}

// What the scenarios write to; one per run.
class Journal : public engine::Component, public engine::IAnimationEventReceiver {
public:
    // Game time and real time are both kept because they part as soon as a scenario changes the
    // time scale.
    void Note(const std::string& what) {
        events.push_back({what, engine::Time::FrameCount(), engine::Time::TimeSinceStart(), engine::Time::UnscaledTimeSinceStart()});
    }
    // Receives the events of the Animation that a scenario adds to the journal's own node; the
    // prefix tells them from the routines' notes.
    void OnAnimationEvent(const engine::AnimationEvent& animationEvent) override { Note("clip:" + animationEvent.functionName); }

    std::vector<Event> events;
};

using Scenario = void (*)(Journal& journal);

// The text is taken by value so that the coroutine keeps its own copy across the wait; the journal
// is only referred to and must outlive the routine.
engine::Routine WaitThenNote(Journal& journal, float seconds, std::string what) {
    co_await engine::Wait::Seconds(seconds);
    journal.Note(what);
}

void RoutineWaits(Journal& journal) {
    // The journal comes in as a parameter instead of a capture: captures live in the lambda
    // object, which is gone after this statement, while parameters are kept in the coroutine's own
    // frame.
    journal.StartRoutine([](Journal& j) -> engine::Routine {
        co_await engine::Wait::Seconds(0.5f);
        j.Note("scaled 0.5");
        // From here the 0.7 s of game time pass in 0.35 s of real time, about 21 frames, while the
        // RealSeconds wait after it still takes its full 0.3 s, about 18 frames.
        engine::Time::SetTimeScale(2);
        co_await engine::Wait::Seconds(0.7f);
        j.Note("scaled 0.7 at double speed");
        co_await engine::Wait::RealSeconds(0.3f);
        j.Note("real 0.3");
        co_await engine::Wait::Frames(20);
        j.Note("20 frames");
    }(journal));
}

void TimerHandles(Journal& journal) {
    GameTimer::TimeHandle* seconds = GameTimer::Timer::Get();
    seconds->onEnd.Attach([&journal](GameTimer::TimeHandle&, bool) { journal.Note("timer 0.75 s"); });
    seconds->Start(0.75f);
    GameTimer::TimeHandle* looping = GameTimer::Timer::Get();
    looping->onLoop.Attach([&journal](GameTimer::TimeHandle&, int loop) { journal.Note("loop " + std::to_string(loop)); });
    looping->onEnd.Attach([&journal](GameTimer::TimeHandle&, bool) { journal.Note("loops done"); });
    looping->Start(0.4f);
    // Set after Start, which puts loopCount back to 1. Three loops of 0.4 s give onLoop at about
    // 0.4 s and 0.8 s, and onEnd instead of a third onLoop at about 1.2 s.
    looping->loopCount = 3;
    GameTimer::TimeHandle* frames = GameTimer::Timer::Get();
    frames->onEnd.Attach([&journal](GameTimer::TimeHandle&, bool) { journal.Note("timer 45 frames"); });
    // 45 frames of 1/60 s are 0.75 s as well, so this handle and the first one fall due next to
    // each other; the expected order has the frame handle first.
    frames->StartByFrame(45);
}

void TweenWithCallbacks(Journal& journal) {
    engine::Node& target = engine::Node::Create("Target");
    // Due at 0.25 + 0.4 = 0.65 s, after the sequence, which ends at 0.3 + 0.2 = 0.5 s.
    engine::DOAnchorPosX(target, 100, 0.4f).SetDelay(0.25f).OnComplete([&journal] { journal.Note("tween complete"); });
    // The callback between the two tweens writes the position into its note, so a jump that left
    // the first tween short of 50 would change the text and not just the time.
    engine::Sequence::Create()
        .Append(engine::DOAnchorPosY(target, 50, 0.3f))
        .AppendCallback([&journal, &target] { journal.Note("sequence at " + std::to_string(target.Rect().AnchoredPosition().y)); })
        .Append(engine::DOScale(target, 2.0f, 0.2f))
        .OnComplete([&journal] { journal.Note("sequence complete"); });
}

void ClipEvents(Journal& journal) {
    engine::AnimationClip clip("Wave", 0.9f, engine::WrapMode::Loop);
    // With a 0.9 s loop, Hit falls at 0.35, 1.25, 2.15, 3.05 and 3.95 s, and Step at 0.8, 1.7, 2.6
    // and 3.5 s. The run lasts about 4 s, which is why the expected list ends with a fifth Hit,
    // and the 2 s note lies between the second Step and the third Hit.
    clip.AddEvent({0.35f, "Hit"});
    clip.AddEvent({0.8f, "Step"});
    engine::Animation& animation = journal.GetNode().AddComponent<engine::Animation>();
    animation.AddClip(std::make_shared<const engine::AnimationClip>(std::move(clip)));
    animation.Play("Wave");
    journal.StartRoutine(WaitThenNote(journal, 2.0f, "2 s"));
}

void ClipStarts(Journal& journal) {
    // Played later, one clip with an event as it starts, the other with one only at its end.
    engine::AnimationClip pop("Pop", 0.3f);
    // At time 0 the event is due as soon as the clip starts, with no time passing first.
    pop.AddEvent({0, "Pop starts"});
    engine::AnimationClip quiet("Quiet", 0.4f);
    // The event sits exactly at the clip's length, so it must still fire when the clip finishes,
    // at about 0.5 + 1 + 0.4 = 1.9 s.
    quiet.AddEvent({0.4f, "Quiet ends"});
    engine::Animation& animation = journal.GetNode().AddComponent<engine::Animation>();
    animation.AddClip(std::make_shared<const engine::AnimationClip>(std::move(pop)));
    animation.AddClip(std::make_shared<const engine::AnimationClip>(std::move(quiet)));
    journal.StartRoutine([](engine::Animation& a) -> engine::Routine {
        co_await engine::Wait::Seconds(0.5f);
        a.Play("Pop");
        co_await engine::Wait::Seconds(1);
        a.Play("Quiet");
    }(animation));
}

void FramesWaitEveryFrame(Journal& journal) {
    journal.StartRoutine([](Journal& j) -> engine::Routine {
        // Each wait is due in the very next frame, so there is no idle frame to jump over until
        // the loop is done.
        for (int i = 0; i < 100; ++i) co_await engine::Wait::Frames(1);
        j.Note("100 single frames");
    }(journal));
}

// The condition has to be asked again in each frame, so nothing can be skipped before about 0.6 s;
// only the frames after the note are free to be jumped.
void UntilEveryFrame(Journal& journal) {
    journal.StartRoutine([](Journal& j) -> engine::Routine {
        // Reads the clock: the loop cannot know when it turns true.
        co_await engine::Wait::Until([] { return engine::Time::TimeSinceStart() >= 0.6; });
        j.Note("until 0.6 s");
    }(journal));
}

void SameFrameDeadlines(Journal& journal) {
    // Started in this order; all fall due in one frame: routines in start order, then the timer.
    journal.StartRoutine(WaitThenNote(journal, 0.5f, "routine B"));
    journal.StartRoutine([](Journal& j) -> engine::Routine {
        // A second wait begins halfway, yet A must keep its place between B and C, given by when
        // the routine was started and not by when its last wait began.
        co_await engine::Wait::Seconds(0.25f);
        co_await engine::Wait::Seconds(0.25f);
        j.Note("routine A");
    }(journal));
    // Started before routine C but expected after it: in a shared frame the routines come first.
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    handle->onEnd.Attach([&journal](GameTimer::TimeHandle&, bool) { journal.Note("timer"); });
    handle->Start(0.5f);
    journal.StartRoutine(WaitThenNote(journal, 0.5f, "routine C"));
}

struct RunResult {
    std::vector<Event> events;
    int framesRun = 0;
};

// Runs one scenario in a runtime of its own and returns its notes and the number of frames that
// really ran. Global state is reset before the runtime is made and again after the inner block has
// destroyed it, so neither run starts with what the other left.
RunResult Play(Scenario scenario, bool jumps) {
    engine::GlobalState::ResetAll();
    RunResult result;
    {
        engine::Runtime runtime;
        engine::Tweens::Install(runtime);
        engine::Node::Create("Timer").AddComponent<GameTimer::Timer>();
        // Counts the frames that run; it never holds the clock back.
        engine::Runtime::SystemSchedule idle;
        idle.framesUntilDue = [](const engine::IdleSteps&, int) { return engine::kNeverDue; };
        runtime.AddSystem(engine::FramePhase::Input, [&result] { ++result.framesRun; }, idle);
        runtime.SetFramesDrawn(false);
        // The one difference between the two runs of a scenario.
        runtime.SetJumpsIdleFrames(jumps);
        Journal& journal = engine::Node::Create("Journal").AddComponent<Journal>();
        // One frame runs before the scenario starts; with the 240 below, a stepped run counts 241.
        // At 1/60 s those 240 frames are 4 s, later than the last event each scenario expects.
        runtime.StepHeadless();
        scenario(journal);
        runtime.StepHeadless(240);
        // Copied while the runtime and the journal's node still exist.
        result.events = journal.events;
    }
    engine::GlobalState::ResetAll();
    return result;
}

struct JumpCase {
    const char* name;
    Scenario scenario;
    std::vector<std::string> order;
    // Whether the scenario leaves frames in which only time passes.
    bool jumps;
};

// Shows a case by its scenario's name in the test output instead of as raw bytes.
void PrintTo(const JumpCase& c, std::ostream* out) { *out << c.name; }

class ClockJumpTest : public ::testing::TestWithParam<JumpCase> {};

// The stepped run is the reference. Its order is checked against the written list first, so two
// runs that agree on a wrong order still fail.
TEST_P(ClockJumpTest, GivesTheSteppedFramesTimesAndOrder) {
    const JumpCase& c = GetParam();
    const RunResult stepped = Play(c.scenario, false);
    const RunResult jumped = Play(c.scenario, true);

    std::vector<std::string> order;
    for (const Event& event : stepped.events) order.push_back(event.what);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(jumped.events, stepped.events);
    EXPECT_EQ(stepped.framesRun, 241);
    if (c.jumps) {
        // 241 / 3 is 80 in whole numbers, so a scenario with idle time must run fewer than 80
        // frames.
        EXPECT_LT(jumped.framesRun, stepped.framesRun / 3);
    } else {
        // Every frame up to the last event ran.
        ASSERT_FALSE(jumped.events.empty());
        // Only a lower bound, because the frames after the last event may still be jumped.
        EXPECT_GE(jumped.framesRun, jumped.events.back().frame);
    }
}

// The lambda at the end turns each case's name into part of the test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, ClockJumpTest,
    ::testing::Values(
        JumpCase{"RoutineTimedWaits", RoutineWaits, {"scaled 0.5", "scaled 0.7 at double speed", "real 0.3", "20 frames"}, true},
        JumpCase{"TimerHandles",
                 TimerHandles,
                 {"loop 1", "timer 45 frames", "timer 0.75 s", "loop 2", "loops done"},
                 true},
        JumpCase{"TweenOnComplete",
                 TweenWithCallbacks,
                 {"sequence at 50.000000", "sequence complete", "tween complete"},
                 true},
        JumpCase{"ClipEvents",
                 ClipEvents,
                 {"clip:Hit", "clip:Step", "clip:Hit", "clip:Step", "2 s", "clip:Hit", "clip:Step", "clip:Hit", "clip:Step",
                  "clip:Hit"},
                 true},
        JumpCase{"ClipStarts", ClipStarts, {"clip:Pop starts", "clip:Quiet ends"}, true},
        JumpCase{"FramesWaitEveryFrame", FramesWaitEveryFrame, {"100 single frames"}, false},
        JumpCase{"UntilEveryFrame", UntilEveryFrame, {"until 0.6 s"}, false},
        JumpCase{"SameFrameDeadlines", SameFrameDeadlines, {"routine B", "routine A", "routine C", "timer"}, true}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

}  // namespace
