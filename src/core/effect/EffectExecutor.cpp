/*
 * Runs queued battle effects strictly one after another. Staged entries are sorted into the queue,
 * a timer delay leads to Execute, and Execute takes the front entry and calls the hook its trigger
 * selects. The turn stays open until the effect reports back through ExecuteFinish, which calls
 * Execute again, so the two alternate until the queue is empty and the completion subscribers are
 * called. _executing and _currentBody mark the open turn and are cleared together.
 */
#include "core/effect/EffectExecutor.h"

#include <algorithm>
#include <utility>

#include "config/ConfigData/ConfEnum.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"

using ConfigData::Conf_TriggerType_Enum;

// A higher priority compares as smaller: 5 against 3 gives 0 - 1 = -1 and sorts first. Comparing
// instead of subtracting cannot overflow.
int EffectExecutor::ExecuteBody::CompareTo(const ExecuteBody& other) const {
    const int mine = Effect->Priority();
    const int theirs = other.Effect->Priority();
    return (theirs > mine) - (theirs < mine);
}

void EffectExecutor::AddEffect(std::shared_ptr<BaseEffect> effect, Conf_TriggerType_Enum triggerType) {
    // Nulls are refused here because CompareTo and Execute dereference the effect unchecked.
    if (!effect) {
        Logger::Error("添加了一个空的效果");
        return;
    }
    TempEffectList.push_back({std::move(effect), triggerType});
}

void EffectExecutor::AppendEffectToQueue(std::shared_ptr<BaseEffect> effect, Conf_TriggerType_Enum triggerType) {
    if (!effect) {
        Logger::Error("添加了一个空的效果");
        return;
    }
    EffectQueue.push_back({std::move(effect), triggerType});
}

void EffectExecutor::SortAndExecute() {
    // Stable: equal priorities keep their staging order.
    std::stable_sort(TempEffectList.begin(), TempEffectList.end(),
                     [](const ExecuteBody& a, const ExecuteBody& b) { return a.CompareTo(b) < 0; });
    // A later batch goes behind entries still waiting, whatever its priorities: staged 1, 5, 3
    // joins a waiting 2 as 2, 5, 3, 1.
    for (ExecuteBody& body : TempEffectList) EffectQueue.push_back(std::move(body));
    TempEffectList.clear();

    // A running turn reaches the new entries through ExecuteFinish, and a pending start reaches
    // them through Execute. Otherwise a start is scheduled even for an empty batch, so waiting
    // subscribers still get their call.
    if (_executing || IsStartPending()) return;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (handle == nullptr) return;  // no timer object: logged by Timer::Get
    handle->StartByFrame(kStartDelayFrames).onEnd.Attach(this, &EffectExecutor::OnStartDelayEnd);
    _aFrame = GameTimer::TimerRef(*handle);
}

void EffectExecutor::OnStartDelayEnd(GameTimer::TimeHandle&, bool isCallByStop) {
    if (isCallByStop) return;
    Execute();
}

void EffectExecutor::Execute() {
    StopStartDelay();
    if (_executing) return;
    if (EffectQueue.empty()) {
        EffectQueueIsEmpty();
        return;
    }

    // Set before the hook, so a hook that calls SortAndExecute only queues its batch instead of
    // scheduling another start.
    _executing = true;
    StopWatchdog();
    if (GameTimer::TimeHandle* watchdog = GameTimer::Timer::Get()) {
        watchdog->Start(kTimeOutSeconds).onEnd.Attach(this, &EffectExecutor::TimeoutWarning);
        _timeOutFrame = GameTimer::TimerRef(*watchdog);
    }

    _currentBody = std::move(EffectQueue.front());
    EffectQueue.pop_front();
    // The body may be cleared (and its effect released) by a nested ExecuteFinish.
    const std::shared_ptr<BaseEffect> effect = _currentBody->Effect;
    const Conf_TriggerType_Enum triggerType = _currentBody->TriggerType;

    // An invalidated appearance skips its hook but still has to close its turn. ExecuteFinish
    // already goes on to the next entry, hence the return.
    if (const BaseRune* rune = effect->Rune();
        rune != nullptr && triggerType == Conf_TriggerType_Enum::APPEAR && rune->BuffEffectData().IsInvalidated(effect->Id())) {
        ExecuteFinish(*effect, true);
        return;
    }
    if (effect->IsDisposed()) {
        Logger::Error("效果已经移出平台了或者被无效了(参考效果类型981),甚至是上一战斗的效果!");
    }
    CallHook(*effect, triggerType);
}

// A hook may return while its effect is still going; the turn ends with ExecuteFinish, not with
// this call.
void EffectExecutor::CallHook(BaseEffect& effect, Conf_TriggerType_Enum triggerType) {
    switch (triggerType) {
        case Conf_TriggerType_Enum::APPEAR: effect.OnAddToPlatform(); return;
        case Conf_TriggerType_Enum::DISAPPEAR:
            effect.OnRemoveFromPlatform();
            effect.SetIsDisposed(true);
            return;
        case Conf_TriggerType_Enum::ROUND_BEGIN: effect.OnBeginRoleRound(); return;
        case Conf_TriggerType_Enum::FINISH_SELECT: effect.OnLottoRuneFinish(); return;
        case Conf_TriggerType_Enum::USE: effect.OnUsed(); return;
        case Conf_TriggerType_Enum::AFTER_ROLE_ATTACK: effect.OnAfterRoleAttack(); return;
        case Conf_TriggerType_Enum::ROLE_DIE: effect.OnRoleDie(); return;
    }
    // A trigger outside the enumeration is a programming error; skip the body so the queue goes on.
    Logger::ErrorFormat("触发类型超出范围: {0}, 效果ID: {1}", static_cast<int>(triggerType), effect.Id());
    ExecuteFinish(effect, true);
}

void EffectExecutor::ExecuteFinish(BaseEffect& effect, bool force) {
    if (!_currentBody) {
        Logger::Error("效果执行体为空");
        return;
    }
    // Keeps the running effect alive until this call returns, whoever else lets go of it.
    const std::shared_ptr<BaseEffect> running = _currentBody->Effect;
    const Conf_TriggerType_Enum triggerType = _currentBody->TriggerType;
    if (&effect != running.get()) Logger::ErrorFormat("应该是一个效果中完成了多次,效果ID: {0}", effect.Id());
    if (!_executing) Logger::Error("执行多次???有问题");

    // The finish hooks run while the turn is still open, so a batch sorted from them only joins
    // the queue and is picked up by Execute below.
    if (!force) {
        if (triggerType == Conf_TriggerType_Enum::APPEAR) effect.AddToPlatformFinish();
        else if (triggerType == Conf_TriggerType_Enum::DISAPPEAR) effect.RemoveFromPlatformFinish();
    }

    // Both must be cleared before Execute, which returns at once while _executing is set.
    _currentBody.reset();
    _executing = false;

    if (!_timeOutFrame.IsEnded()) {
        StopWatchdog();
    } else {
        Logger::Error("超时了,但又执行了效果结束.应该是效果本身使用时间大于超时时间了.没问题!");
    }
    Execute();
}

void EffectExecutor::TimeoutWarning(GameTimer::TimeHandle&, bool isCallByStop) {
    // Being stopped is the normal end of the watchdog. A real timeout only logs; the turn stays
    // open until ExecuteFinish.
    if (isCallByStop) return;
    const BaseEffect* effect = _currentBody ? _currentBody->Effect.get() : nullptr;
    const std::string_view trigger = _currentBody ? ConfigData::EnumName(_currentBody->TriggerType) : std::string_view{};
    Logger::Error("效果执行超时,检查是否有异常,是否效果调用了 ExecuteFinish 函数,效果信息:\n" +
                  TextFormat::Format("效果ID: {0}\t\t效果时机: {1}", effect != nullptr ? effect->Id() : 0, trigger));
}

void EffectExecutor::EffectQueueIsEmpty() {
    // Copied and cleared before the calls, so a subscriber can register again for the next time
    // without being wiped or called now.
    const MulticastDelegate<void()> subscribers = OnEffectQueueExecuteFinish;
    OnEffectQueueExecuteFinish.Clear();
    EffectQueue.clear();
    subscribers.Invoke();
}

void EffectExecutor::Dispose() {
    StopStartDelay();
    StopWatchdog();
    OnEffectQueueExecuteFinish.Clear();
}

const BaseEffect* EffectExecutor::CurrentEffect() const { return _currentBody ? _currentBody->Effect.get() : nullptr; }

void EffectExecutor::OnDestroy() {
    // The handles' callbacks point at this object.
    StopStartDelay();
    StopWatchdog();
    MonoSingleton<EffectExecutor>::OnDestroy();
}

// Clears the pending start (when it is the one now ending, stopping it does nothing).
void EffectExecutor::StopStartDelay() { std::exchange(_aFrame, {}).Stop(); }

void EffectExecutor::StopWatchdog() { std::exchange(_timeOutFrame, {}).Stop(); }
