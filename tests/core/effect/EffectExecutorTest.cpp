/*
 * Runs effects through the executor frame by frame in a headless runtime and checks what ran, in
 * which order, from a journal of strings. Work reaches the queue in two ways: AddEffect stages an
 * effect until SortAndExecute sorts the batch onto the queue, while AppendEffectToQueue puts it
 * there at once. The start follows SortAndExecute by two frames; after that the finish of one
 * effect brings on the next, and the completion subscribers run when the queue is empty. Probe
 * effects write "id:TRIGGER" into the journal, and error counts cover what the journal cannot
 * show.
 */
#include "core/effect/EffectExecutor.h"

#include <gtest/gtest.h>

#include "core/effect/buff/ChangeEffectProbabilityBuff.h"
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"
#include "core/effect/EffectTestFixture.h"
#include "core/effect/ProbeEffect.h"

namespace {

using ConfigData::Conf_TriggerType_Enum;
using Journal = std::vector<std::string>;

class EffectExecutorTest : public EffectTest {
protected:
    int completions = 0;
    // A subscription is used up by the completion it hears, so one call adds at most one to the
    // counter; a test that wants a second count has to call this again.
    void CountCompletion() { Executor().OnEffectQueueExecuteFinish.Attach([this] { ++completions; }); }
};

// An empty queue goes through the same start delay and completion as a full one, so a caller
// waiting for the event needs no special case for having nothing to run.
TEST_F(EffectExecutorTest, NothingQueuedStillCompletesTwoFramesLaterExactlyOnce) {
    Executor().SortAndExecute();
    CountCompletion();  // subscribing after SortAndExecute is safe: the start is two frames away
    Frames(1);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);

    // The subscription was consumed.
    Executor().SortAndExecute();
    // Five frames are well past the two-frame delay, so a second notification would have shown up
    // by now.
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Executor().IsStartPending());
}

TEST_F(EffectExecutorTest, BatchesRunInBatchOrderEachByDescendingPriority) {
    Journal journal;
    // Props batch: staged 0 before 5.
    Executor().AddEffect(ProbeEffect::Make(1, journal, 0), Conf_TriggerType_Enum::ROUND_BEGIN);
    // Priority 5 sits between two effects of priority 0: it must move to the front, while 1 and 3
    // keep the order in which they were staged.
    Executor().AddEffect(ProbeEffect::Make(2, journal, 5), Conf_TriggerType_Enum::ROUND_BEGIN);
    Executor().AddEffect(ProbeEffect::Make(3, journal, 0), Conf_TriggerType_Enum::ROUND_BEGIN);
    Executor().SortAndExecute();
    // Runes batch in the same frame: a higher priority does not overtake the first batch.
    Executor().AddEffect(ProbeEffect::Make(4, journal, 1), Conf_TriggerType_Enum::ROUND_BEGIN);
    Executor().AddEffect(ProbeEffect::Make(5, journal, 9), Conf_TriggerType_Enum::ROUND_BEGIN);
    Executor().SortAndExecute();
    // SortAndExecute empties the stage onto the queue at once and only delays the start, so 3 + 2
    // effects are queued before any frame has passed.
    EXPECT_EQ(Executor().QueuedCount(), 5u);
    EXPECT_EQ(Executor().StagedCount(), 0u);
    // One start delay for both batches.
    EXPECT_EQ(GameTimer::TimeHandlePool::Ins().WorkingCount(), 1u);
    CountCompletion();

    // Two frames are enough for all five, because each probe finishes inside its hook and the
    // whole chain runs in the starting frame. The first batch (0, 5, 0) gives 2, 1, 3 and the
    // second (1, 9) gives 5, 4.
    Frames(2);
    EXPECT_EQ(journal, (Journal{"2:ROUND_BEGIN", "1:ROUND_BEGIN", "3:ROUND_BEGIN", "5:ROUND_BEGIN", "4:ROUND_BEGIN"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(EffectExecutorTest, EveryTriggerCallsItsHook) {
    Journal journal;
    const auto effect = ProbeEffect::Make(7, journal);
    for (Conf_TriggerType_Enum trigger : {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::DISAPPEAR,
                                          Conf_TriggerType_Enum::ROUND_BEGIN, Conf_TriggerType_Enum::FINISH_SELECT,
                                          Conf_TriggerType_Enum::USE, Conf_TriggerType_Enum::AFTER_ROLE_ATTACK,
                                          Conf_TriggerType_Enum::ROLE_DIE}) {
        // One effect object is queued seven times, so the trigger belongs to the queue entry and
        // not to the effect. The five hooks after DISAPPEAR must still be called.
        Executor().AppendEffectToQueue(effect, trigger);
    }
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (Journal{"7:APPEAR", "7:DISAPPEAR", "7:ROUND_BEGIN", "7:FINISH_SELECT", "7:USE",
                                "7:AFTER_ROLE_ATTACK", "7:ROLE_DIE"}));
}

TEST_F(EffectExecutorTest, AppendedBodiesRunBeforeLaterStagedOnes) {
    Journal journal;
    Executor().AddEffect(ProbeEffect::Make(1, journal, 100), Conf_TriggerType_Enum::APPEAR);
    // Effect 1 waits on the stage until RunQueue sorts it, and by then effect 2 already holds the
    // first place. Priority 100 counts only within its own staged batch.
    Executor().AppendEffectToQueue(ProbeEffect::Make(2, journal), Conf_TriggerType_Enum::APPEAR);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (Journal{"2:APPEAR", "1:APPEAR"}));
}

TEST_F(EffectExecutorTest, SynchronousFinishStartsTheNextEffectBeforeTheHookReturns) {
    Journal journal;
    const auto first = ProbeEffect::Make(1, journal);
    // Makes the probe write "1:returned" once its finish call is back. That entry lands after
    // "2:USE", so code following a finish inside a hook runs when later effects may already have
    // run.
    first->journalAfterFinish = true;
    Executor().AddEffect(first, Conf_TriggerType_Enum::USE);
    Executor().AddEffect(ProbeEffect::Make(2, journal), Conf_TriggerType_Enum::USE);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (Journal{"1:USE", "2:USE", "1:returned"}));
}

TEST_F(EffectExecutorTest, AsynchronousEffectHoldsTheQueueUntilItFinishes) {
    Journal journal;
    // With false as the last argument the probe does not finish itself; the test has to call
    // Finish.
    const auto slow = ProbeEffect::Make(1, journal, 0, false);
    Executor().AddEffect(slow, Conf_TriggerType_Enum::USE);
    Executor().AddEffect(ProbeEffect::Make(2, journal), Conf_TriggerType_Enum::USE);
    Executor().SortAndExecute();
    CountCompletion();
    // Thirty frames are half a second at 60 per second, far below the watchdog's eight, so the
    // wait itself logs no error.
    Frames(30);
    EXPECT_EQ(journal, (Journal{"1:USE"}));
    EXPECT_TRUE(Executor().IsExecuting());
    EXPECT_EQ(Executor().CurrentEffect(), slow.get());

    // No frame passes between this call and the checks below: the finish runs effect 2 and the
    // completion subscribers before it returns.
    slow->Finish();
    EXPECT_EQ(journal, (Journal{"1:USE", "2:USE"}));
    EXPECT_FALSE(Executor().IsExecuting());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EffectExecutorTest, InvalidatedAppearIsSkippedSilentlyButItsDisappearRuns) {
    InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10}])");
    Journal journal;
    BaseRune rune(1);
    const auto effect = ProbeEffect::Make(17, journal);
    effect->SetRune(&rune);
    const auto other = ProbeEffect::Make(18, journal);
    other->SetRune(&rune);
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, nullptr, 17));
    // Taken after the buff was added and before the queue runs, so the difference checked at the
    // end comes only from effects that appeared.
    const std::size_t watchersBefore = rune.OnBuffChanged.Count();

    Executor().AppendEffectToQueue(effect, Conf_TriggerType_Enum::APPEAR);
    // Effect 18 sits on the same rune and still appears, which shows that the buff acts on the id
    // 17 and not on the whole rune.
    Executor().AppendEffectToQueue(other, Conf_TriggerType_Enum::APPEAR);
    Executor().AppendEffectToQueue(effect, Conf_TriggerType_Enum::DISAPPEAR);
    ASSERT_TRUE(RunQueue());

    EXPECT_EQ(journal, (Journal{"18:APPEAR", "17:DISAPPEAR"}));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
    // Only the effect that really appeared watches the rune's buffs now (no AddToPlatformFinish
    // for the skipped one).
    EXPECT_EQ(rune.OnBuffChanged.Count(), watchersBefore + 1);
}

TEST_F(EffectExecutorTest, DisappearMarksTheEffectDisposedAndALaterRunLogsButStillCallsTheHook) {
    Journal journal;
    const auto effect = ProbeEffect::Make(5, journal);
    Executor().AppendEffectToQueue(effect, Conf_TriggerType_Enum::DISAPPEAR);
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(effect->IsDisposed());
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);

    Executor().AppendEffectToQueue(effect, Conf_TriggerType_Enum::ROUND_BEGIN);
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (Journal{"5:DISAPPEAR", "5:ROUND_BEGIN"}));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error,
                         "效果已经移出平台了或者被无效了(参考效果类型981),甚至是上一战斗的效果!"),
              1);
}

TEST_F(EffectExecutorTest, WatchdogWarnsOnceAfterEightSecondsAndTheQueueWaitsForTheLateFinish) {
    Journal journal;
    const auto stuck = ProbeEffect::Make(7, journal, 0, false);
    Executor().AddEffect(stuck, Conf_TriggerType_Enum::APPEAR);
    Executor().AddEffect(ProbeEffect::Make(8, journal), Conf_TriggerType_Enum::APPEAR);
    Executor().SortAndExecute();
    Frames(2);
    // The two frames above reach the start, so the time counts from the hook call. This steps 451
    // frames, about 7.5 seconds; the next step passes eight, and the 20 seconds after it show that
    // the warning does not repeat.
    Seconds(7.5f);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果执行超时"), 0);
    Seconds(1);
    Seconds(20);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error,
                         "效果执行超时,检查是否有异常,是否效果调用了 ExecuteFinish 函数,效果信息:\n"
                         "效果ID: 7\t\t效果时机: APPEAR"),
              1);
    EXPECT_EQ(journal, (Journal{"7:APPEAR"}));
    EXPECT_TRUE(Executor().IsExecuting());

    stuck->Finish();
    EXPECT_EQ(journal, (Journal{"7:APPEAR", "8:APPEAR"}));
    EXPECT_EQ(_log.Count(engine::LogLevel::Error,
                         "超时了,但又执行了效果结束.应该是效果本身使用时间大于超时时间了.没问题!"),
              1);
    // The next effect got a fresh watchdog and finished in time: no second warning.
    Seconds(10);
    // Count matches part of a message, so this short text finds the full warning for effect 7. The
    // late-finish message does not contain it and adds nothing.
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果执行超时"), 1);
}

TEST_F(EffectExecutorTest, FinishWithNothingRunningIsLoggedAndIgnored) {
    Journal journal;
    const auto effect = ProbeEffect::Make(3, journal);
    Executor().ExecuteFinish(*effect);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果执行体为空"), 1);
    EXPECT_FALSE(Executor().IsExecuting());
}

TEST_F(EffectExecutorTest, LateFinishFromAnEarlierEffectEndsTheRunningOneAndAdvances) {
    Journal journal;
    const auto early = ProbeEffect::Make(1, journal);
    const auto running = ProbeEffect::Make(2, journal, 0, false);
    Executor().AddEffect(early, Conf_TriggerType_Enum::USE);
    Executor().AddEffect(running, Conf_TriggerType_Enum::USE);
    Executor().AddEffect(ProbeEffect::Make(3, journal), Conf_TriggerType_Enum::USE);
    Executor().SortAndExecute();
    Frames(2);
    ASSERT_EQ(Executor().CurrentEffect(), running.get());

    // Effect 1 already finished within its own hook. The executor logs the repeated finish but
    // still ends whichever effect is current, so effect 3 starts although effect 2 has not
    // reported back.
    early->Finish();
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "应该是一个效果中完成了多次,效果ID: 1"), 1);
    EXPECT_EQ(journal, (Journal{"1:USE", "2:USE", "3:USE"}));
    EXPECT_FALSE(Executor().IsExecuting());

    // The real finish of effect 2 now has nothing to end.
    running->Finish();
    EXPECT_EQ(_log.Count(engine::LogLevel::Error, "效果执行体为空"), 1);
}

TEST_F(EffectExecutorTest, SubscriberThatStagesWorkGetsItRunTwoFramesLaterAndCanResubscribe) {
    Journal journal;
    int secondRound = 0;
    Executor().OnEffectQueueExecuteFinish.Attach([&] {
        journal.push_back("done");
        Executor().AddEffect(ProbeEffect::Make(9, journal), Conf_TriggerType_Enum::DISAPPEAR);
        Executor().SortAndExecute();
        // Attaching from inside the callback registers for the next completion only: the new
        // subscriber is not called in the running round and is not dropped with the old one.
        Executor().OnEffectQueueExecuteFinish.Attach([&] { ++secondRound; });
    });
    Executor().SortAndExecute();
    Frames(2);
    EXPECT_EQ(journal, (Journal{"done"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"done"}));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"done", "9:DISAPPEAR"}));
    EXPECT_EQ(secondRound, 1);
}

TEST_F(EffectExecutorTest, DisposeStopsThePendingStartAndDropsSubscribersButKeepsTheQueue) {
    Journal journal;
    Executor().AddEffect(ProbeEffect::Make(1, journal), Conf_TriggerType_Enum::USE);
    Executor().SortAndExecute();
    CountCompletion();
    Executor().Dispose();
    Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Executor().QueuedCount(), 1u);

    // RunQueue stages nothing new; it only schedules a start again, and that runs the entry left
    // over from before Dispose. The counter stays at 0 because its subscription was dropped, while
    // RunQueue brings its own.
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (Journal{"1:USE"}));
    EXPECT_EQ(completions, 0);
}

TEST_F(EffectExecutorTest, InvalidatingAnAppearedEffectQueuesItsDisappearOnce) {
    InstallTable<ConfigData::Conf_Rune>(R"([{"m_id":1,"m_baseDamage":10}])");
    Journal journal;
    BaseRune rune(1);
    const auto effect = ProbeEffect::Make(17, journal);
    effect->SetRune(&rune);
    Executor().AppendEffectToQueue(effect, Conf_TriggerType_Enum::APPEAR);
    ASSERT_TRUE(RunQueue());

    // The id becomes invalid, then the buffs change again before the queue runs.
    rune.AddBuff(std::make_unique<InvalidateTheEffectIdBuff>(rune, nullptr, 17));
    // This buff leaves id 17 alone and serves only to raise a second buff change while the
    // DISAPPEAR is still waiting. The effect must not queue another one.
    rune.AddBuff(std::make_unique<ChangeEffectProbabilityBuff>(rune, nullptr, 10));
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(journal, (Journal{"17:APPEAR", "17:DISAPPEAR"}));
    EXPECT_TRUE(effect->IsDisposed());
}

}  // namespace
