#pragma once
// IdleLock: keeps one control from taking input for the guide's idle time, without touching the
// control's own interactable flag (which its screen owns): a canvas group on the control's node
// says "not interactable" until a real-time timer ends or Release is called.

#include "engine/core/Weak.h"
#include "framework/timer/TimerRef.h"

namespace GameTimer {
class TimeHandle;
}
namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

class IdleLock {
public:
    IdleLock() = default;
    ~IdleLock() { Release(); }
    IdleLock(const IdleLock&) = delete;
    IdleLock& operator=(const IdleLock&) = delete;

    void Lock(engine::Node& node, float seconds);
    void Release();
    bool Locked() const { return _group.Get() != nullptr; }

private:
    void OnEnd(GameTimer::TimeHandle&, bool) { Release(); }

    engine::Weak<engine::CanvasGroup> _group;
    GameTimer::TimerRef _timer;
    bool _added = false;
    bool _oldInteractable = true;
};
