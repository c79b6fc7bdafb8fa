/*
 * Checks single tweens: values over time, easing, delay, loops, kills, links, callbacks that
 * change tweens during an update, and the manager's lifetime. Tweens read and write plain locals
 * through a getter and a setter, and nothing moves until Update is called with a scaled and a real
 * time step. Handles only refer to tweens held by the manager, so a tween runs on when its handle
 * is dropped, and a handle may outlive its tween or even the manager.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/CapturedLog.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A manager driven by hand: every test owns its clock.
class TweenTest : public ::testing::Test {
protected:
    // Feeds equal scaled and real time; the test of unscaled tweens calls Update directly to make
    // them differ.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) manager.Update(seconds, seconds);
    }
    // Leaves the default ease in place, so tests that expect proportional values set Ease::Linear
    // themselves. The float is held by reference and must outlive the tween's last write.
    TweenHandle FloatTween(float& value, float end, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    TweenManager manager;
};

TEST_F(TweenTest, ValueMovesFromItsStartToTheEndAndCompletesOnce) {
    float value = 10;
    int completed = 0;
    int killed = 0;
    TweenHandle h = FloatTween(value, 20, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 10);  // nothing happens before the first update

    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 12.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 17.5f);
    EXPECT_EQ(completed, 0);
    Step(0.5f);  // overshoots the end: lands exactly on it
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0);

    // Overwrites the finished value, so that any late write by the ended tween would show in the
    // next step.
    value = 0;
    Step(1);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    FloatTween(value, 1, 1);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where linear would give 0.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0;
    FloatTween(value, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0);
    value = 6;  // changed during the delay: the tween starts from here
    Step(0.25f);
    // The delay ended with the value at 6, so half of the remaining distance to 10 gives 6 + 2 =
    // 8. A start read at creation would give 5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenTest, DurationCountsLoopsButNotTheDelay) {
    float value = 0;
    // Three loops of 0.5 s make 1.5, and the delay of 2 is left out. Passing false, as below, asks
    // for a single loop.
    EXPECT_FLOAT_EQ(FloatTween(value, 1, 0.5f).SetLoops(3).SetDelay(2).Duration(), 1.5f);
    EXPECT_FLOAT_EQ(FloatTween(value, 1, 0.5f).SetLoops(3).Duration(false), 0.5f);
    EXPECT_TRUE(std::isinf(FloatTween(value, 1, 0.5f).SetLoops(-1).Duration()));
    EXPECT_FLOAT_EQ(TweenHandle().Duration(), 0);
}

struct LoopCase {
    LoopType type;
    int loops;
    // Value after each 0.25 s step of a 0 → 1 linear 0.5 s tween; a loop boundary shows the end
    // of the loop that finishes there.
    std::vector<float> expected;
};

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // Each finite list is one step longer than its run, so the last entry also checks that the
    // value holds after completion. Three yoyo loops take six steps of 0.25 s, for example, and
    // the seventh repeats 1.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {LoopType::Restart, -1, {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f}},
        {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Yoyo ? "Yoyo " : "Restart ") + std::to_string(c.loops));
        float value = 0;
        int completed = 0;
        TweenHandle h = FloatTween(value, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
        });
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Step(0.25f);
            EXPECT_NEAR(value, c.expected[i], 1e-5f) << "step " << i;
        }
        EXPECT_EQ(h.IsActive(), c.loops < 0);
        EXPECT_EQ(completed, c.loops < 0 ? 0 : 1);
        // Needed for the endless cases: their setter refers to this iteration's value, which is
        // gone before the next case updates the manager.
        h.Kill();
    }
}

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
    float value = 0;
    FloatTween(value, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0625f);
    Step(1.5f);  // 0.75 s into the backward loop = mirror of 0.25
    EXPECT_FLOAT_EQ(value, 0.0625f);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    float value = 0;
    int completed = 0;
    int killed = 0;
    TweenHandle h = FloatTween(value, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    Step(0.5f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    // Kills through an ended handle do nothing: the second one asks for completion, yet the value
    // must not jump to 1 and the kill callback must not run again.
    h.Kill();
    h.Kill(true);
    Step(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheFinalValue) {
    struct Case {
        int loops;
        LoopType type;
        float expected;
    };
    // Yoyo with an even count ends where it started; endless loops finish their current loop.
    for (const Case& c : {Case{1, LoopType::Restart, 1}, Case{2, LoopType::Yoyo, 0}, Case{3, LoopType::Yoyo, 1},
                          Case{-1, LoopType::Restart, 1}}) {
        float value = 0;
        int completed = 0;
        int killed = 0;
        TweenHandle h = FloatTween(value, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        h.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        // Stops partway through the first loop, so completion has to work out the end of the whole
        // run, not just move on from the current value.
        Step(0.3f);
        h.Kill(true);
        EXPECT_FLOAT_EQ(value, c.expected) << c.loops;
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(killed, 1);
    }
}

TEST_F(TweenTest, KillBeforeTheFirstUpdateWithCompleteStillSetsTheEnd) {
    float value = 3;
    // No update has run, so the tween has not started when it is told to complete, and it must
    // still write its end value.
    FloatTween(value, 7, 1).Kill(true);
    EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    float unscaled = 0;
    FloatTween(scaled, 1, 1).SetEase(Ease::Linear);
    FloatTween(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    manager.Update(0, 0.25f);  // time scale 0: only real time passes
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    // Scaled time goes from 0 to 0.5 and real time from 0.25 to 0.5, so both tweens meet at the
    // halfway point by different routes.
    manager.Update(0.5f, 0.25f);  // time scale 2
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
    float value = 0;
    int completed = 0;
    FloatTween(value, 5, 0).OnComplete([&] { ++completed; });
    // Endless loops of nothing must not hang the update.
    FloatTween(value, 5, 0).SetLoops(-1);
    Step(0.016f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, VectorAndColorValuesInterpolatePerComponent) {
    Vector2 v2{0, 10};
    Vector3 v3{1, 1, 1};
    Color color{1, 1, 1, 1};
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{10, 0}, 1).SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, -1}, 1).SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0.5f, 1, 0}, 1).SetEase(Ease::Linear);
    // Halfway, each component is the mean of its own start and end: z of v3 goes from 1 to -1 and
    // reads 0, and green goes from 1 to 0.5 and reads 0.75. These fractions are exact in binary,
    // so plain equality works.
    Step(0.5f);
    EXPECT_EQ(v2, (Vector2{5, 5}));
    EXPECT_EQ(v3, (Vector3{2, 3, 0}));
    EXPECT_EQ(color, (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST_F(TweenTest, SettingsAfterTheFirstUpdateAreIgnoredWithAWarning) {
    float value = 0;
    TweenHandle h = FloatTween(value, 1, 1).SetEase(Ease::Linear);
    Step(0.5f);
    test::CapturedLog log;
    // Each of the four settings is refused separately, giving four warnings, and the chain still
    // goes on from the returned handle.
    h.SetLoops(3).SetEase(Ease::InQuad).SetDelay(5).SetUpdate(true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "after the tween has started"), 4);
    EXPECT_FLOAT_EQ(h.Duration(), 1);
    // Linear at 0.75 s gives 0.75. InQuad would give 0.5625, so the value also shows that the new
    // ease was not taken.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, LinkedTweenEndsSilentlyWhenItsTargetGoes) {
    float value = 0;
    bool alive = true;
    int completed = 0;
    int killed = 0;
    TweenHandle h = FloatTween(value, 1, 1).SetEase(Ease::Linear).SetLink([&] { return alive; });
    h.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(0.5f);
    alive = false;
    value = -1;  // the setter must not run again
    // The link is checked before the value is written, so the -1 set above survives. The tween
    // counts as killed, not completed.
    Step(0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    // Asking an already ended tween to complete must not write the end value to a target that is
    // gone.
    h.Kill(true);
    EXPECT_FLOAT_EQ(value, -1);
}

TEST_F(TweenTest, CompletionCallbackMayStartANewTweenThatWaitsForTheNextUpdate) {
    float value = 0;
    TweenHandle second;
    FloatTween(value, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = FloatTween(value, 0, 0.5f).SetEase(Ease::Linear);
    });
    // The first tween ends exactly here, and its callback starts the second in the same update. If
    // the second also received this step, value would already have left 1.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(second.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbackMayKillAnotherTweenThatHasNotRunYetThisUpdate) {
    float a = 0;
    float b = 0;
    int bKilled = 0;
    TweenHandle hb;
    // The callback refers to hb, which is assigned only on the next line but before any update.
    // Tweens run in creation order here, so this one finishes first and kills the other before its
    // turn.
    FloatTween(a, 1, 0.1f).OnComplete([&] { hb.Kill(); });
    hb = FloatTween(b, 1, 1).SetEase(Ease::Linear).OnKill([&] { ++bKilled; });
    Step(0.2f);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);  // killed before its turn in the same update
    EXPECT_EQ(bKilled, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, SetterMayKillItsOwnTween) {
    float value = 0;
    int writes = 0;
    int completed = 0;
    int killed = 0;
    // Declared ahead of the tween because the setter captures the handle by reference and uses it
    // during updates.
    TweenHandle h;
    h = Tween::To([&] { return value; },
                  [&](float v) {
                      value = v;
                      // The second write comes at 0.5 s. The kill happens inside the tween's own
                      // update, which must not go on to write or complete afterwards.
                      if (++writes == 2) h.Kill();
                  },
                  1.0f, 1)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completed; })
            .OnKill([&] { ++killed; });
    Step(0.25f);
    EXPECT_TRUE(h.IsActive());
    Step(0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(killed, 1);
    Step(1);
    EXPECT_EQ(writes, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CompleteKillFromInsideACallbackFinishesAfterTheStep) {
    float value = 0;
    int completed = 0;
    TweenHandle h;
    h = Tween::To([&] { return value; },
                  [&](float v) {
                      value = v;
                      // Runs on every write, including the one that sets the end value, so a
                      // request made during completion must not start another. The checks below
                      // expect the end value and a single completion.
                      h.Kill(true);
                  },
                  1.0f, 1)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completed; });
    Step(0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillAllEndsEveryTween) {
    float a = 0;
    float b = 0;
    int killed = 0;
    FloatTween(a, 1, 1).OnKill([&] { ++killed; });
    FloatTween(b, 1, 1).OnKill([&] { ++killed; });
    Step(0.1f);
    // Passing true completes the tweens first, so both values jump from their early positions to
    // 1, and each kill callback still runs once.
    manager.KillAll(true);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    float a = 0;
    float b = 0;
    TweenHandle first = FloatTween(a, 1, 0.1f);
    Step(0.2f);
    // The rest of the test depends on the first tween having ended, so a failure here stops it at
    // once.
    ASSERT_FALSE(first.IsActive());
    TweenHandle second = FloatTween(b, 1, 1).SetEase(Ease::Linear);
    first.Kill();
    // If the old handle reached the new tween, this delay would hold b at 0 in the step below, and
    // the kill above would have ended it.
    first.SetDelay(3);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST(TweenManagerTest, DestroyedManagerDropsItsTweensWithoutCallbacks) {
    float value = 0;
    int callbacks = 0;
    // Lives outside the manager's scope, so the handle can be used after the manager has been
    // destroyed.
    TweenHandle h;
    {
        TweenManager manager;
        h = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
                .OnComplete([&] { ++callbacks; })
                .OnKill([&] { ++callbacks; });
        manager.Update(0.5f, 0.5f);
        EXPECT_TRUE(h.IsActive());
    }
    // The handle has to notice that its manager is gone and report an inactive tween. Neither the
    // destruction nor the later kill may run a callback.
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    EXPECT_EQ(callbacks, 0);
}

TEST(TweenManagerTest, NewestManagerIsCurrentUntilItGoes) {
    TweenManager outer;
    EXPECT_EQ(TweenManager::Current(), &outer);
    {
        TweenManager inner;
        EXPECT_EQ(TweenManager::Current(), &inner);
        float value = 0;
        // Tweens join the current manager, which is the newest one, so the outer manager's count
        // stays at 0.
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
        EXPECT_EQ(inner.ActiveCount(), 1);
        EXPECT_EQ(outer.ActiveCount(), 0);
    }
    // Destroying the inner manager makes the outer one current again.
    EXPECT_EQ(TweenManager::Current(), &outer);
}

TEST(TweenManagerTest, WithoutAManagerTweensAreRefusedWithAnError) {
    test::CapturedLog log;
    float value = 0;
    // This test uses no fixture, so no manager exists. Creation then logs an error and returns an
    // inactive handle, and Sequence::Create below does the same, which makes two errors.
    TweenHandle h = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(Sequence::Create().IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "no TweenManager"), 2);
}

}  // namespace
}  // namespace engine
