#pragma once
// EffectExecutor: the single queue that runs triggered effects one at a time. At each battle
// moment the owners of effects stage them (AddEffect); SortAndExecute moves the staged batch,
// highest Priority first, to the tail of a first-in-first-out queue and, when nothing runs or
// waits to start, starts the queue two frames later. Each effect's hook runs in turn and ends
// with ExecuteFinish; only then does the next one start (at once, in the same call). When the
// queue is found empty the one-shot OnEffectQueueExecuteFinish subscribers run, which is how the
// battle waits for all effects of a moment.
//
// An engine-object singleton (placed in the battle scene, reached as EffectExecutor::Ins()), it
// also hosts every effect step sequence. It needs the GameTimer::Timer object: the two-frame start
// delay and the 8-second watchdog of the running effect are timer handles. Queued entries share
// ownership of their effects. Game thread only; hooks and subscribers may re-enter every
// operation.

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "config/ConfigData/Conf_TriggerType.h"
#include "framework/common/MonoSingleton.h"
#include "framework/common/MulticastDelegate.h"
#include "framework/timer/TimerRef.h"

namespace GameTimer {
class TimeHandle;
}
class BaseEffect;

class EffectExecutor : public MonoSingleton<EffectExecutor> {
public:
    // One queued hand-over: which effect, which hook.
    struct ExecuteBody {
        std::shared_ptr<BaseEffect> Effect;
        ConfigData::Conf_TriggerType_Enum TriggerType{};

        // Three-way comparison of other's Priority with this one's: ascending order by it puts
        // the highest Priority first.
        int CompareTo(const ExecuteBody& other) const;
    };

    // How long the running effect may take before the watchdog warns.
    static constexpr float kTimeOutSeconds = 8.0f;
    // Frames between SortAndExecute and the start of the queue.
    static constexpr int kStartDelayFrames = 2;

    // ---- Handing effects over -------------------------------------------------------------------
    // Stages an effect for this moment's batch; nothing starts.
    void AddEffect(std::shared_ptr<BaseEffect> effect, ConfigData::Conf_TriggerType_Enum triggerType);
    // Appends directly to the queue's tail, bypassing staging and sorting; nothing starts.
    void AppendEffectToQueue(std::shared_ptr<BaseEffect> effect, ConfigData::Conf_TriggerType_Enum triggerType);
    // Moves the staged batch to the queue (highest Priority first, staging order among equals)
    // and schedules the start two frames later unless an effect runs or a start is pending.
    void SortAndExecute();

    // Ends the running effect's turn (the effect passes itself). `force` skips the platform
    // finish hooks (used for an invalidated APPEAR). Misuse is logged and the queue advances.
    void ExecuteFinish(BaseEffect& effect, bool force = false);

    // One-shot completion subscribers: all of them run, in subscription order, the next time the
    // queue is found empty, and are forgotten before they run.
    MulticastDelegate<void()> OnEffectQueueExecuteFinish;

    // True from the start of an effect's hook until its ExecuteFinish.
    bool IsExecuting() const { return _executing; }

    // Stops the start delay and the watchdog and drops the completion subscribers. The queue,
    // the staging list and the running state are left as they are.
    void Dispose();

    // ---- Inspection (tests and tools) -----------------------------------------------------------
    std::size_t StagedCount() const { return TempEffectList.size(); }
    std::size_t QueuedCount() const { return EffectQueue.size(); }
    // The effect whose hook is running, or null.
    const BaseEffect* CurrentEffect() const;
    bool IsStartPending() const { return !_aFrame.IsEnded(); }

protected:
    void OnDestroy() override;

private:
    void Execute();
    void CallHook(BaseEffect& effect, ConfigData::Conf_TriggerType_Enum triggerType);
    void OnStartDelayEnd(GameTimer::TimeHandle& handle, bool isCallByStop);
    void TimeoutWarning(GameTimer::TimeHandle& handle, bool isCallByStop);
    void EffectQueueIsEmpty();
    void StopStartDelay();
    void StopWatchdog();

    std::vector<ExecuteBody> TempEffectList;
    std::deque<ExecuteBody> EffectQueue;
    std::optional<ExecuteBody> _currentBody;
    bool _executing = false;
    // The pending start and the running effect's watchdog. A ref whose handle is ending (its
    // end callback runs) reads as ended, so stopping it from inside that callback does nothing.
    GameTimer::TimerRef _aFrame;
    GameTimer::TimerRef _timeOutFrame;
};
