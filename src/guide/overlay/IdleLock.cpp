/*
 * Blocks a node's input through a canvas group, borrowed or added, until the timer or a caller
 * runs Release. Zero or negative seconds set no lock.
 */
#include "guide/overlay/IdleLock.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/timer/TimeHandle.h"
#include "framework/timer/Timer.h"

void IdleLock::Lock(engine::Node& node, float seconds) {
    Release();
    if (seconds <= 0) return;
    engine::CanvasGroup* group = node.GetComponent<engine::CanvasGroup>();
    _added = group == nullptr;
    if (_added) group = &node.AddComponent<engine::CanvasGroup>();
    else _oldInteractable = group->interactable;
    group->interactable = false;
    _group = group;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (handle == nullptr) {
        // Without a timer nothing would end the lock, so it is undone at once.
        Release();
        return;
    }
    handle->Start(seconds).onEnd.Attach(this, &IdleLock::OnEnd);
    handle->useTimeScale = false;
    _timer = GameTimer::TimerRef(*handle);
}

void IdleLock::Release() {
    // The member is cleared before Stop, so a Release called again from OnEnd finds no timer to
    // stop.
    const GameTimer::TimerRef timer = _timer;
    _timer = {};
    timer.Stop();
    engine::CanvasGroup* group = _group.Get();
    _group = nullptr;
    if (group == nullptr) return;
    // A destroyed component goes at the end of the frame: let input through from now on.
    group->interactable = _added || _oldInteractable;
    if (_added) engine::Destroy(*group);
}
