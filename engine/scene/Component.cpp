/*
 * Turns a component's flags and its node's state into paired OnEnable and OnDisable calls.
 * RefreshEnabled compares the wanted state with _hookEnabled, the last one delivered, so callers
 * change the flags first and may then call it repeatedly. Destruction and routines are handed to
 * the Runtime.
 */
#include "engine/scene/Component.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On a node that is not live yet only the flag is stored; Node::AttachDetached applies it
    // later.
    if (_node && _node->_live) RefreshEnabled();
}

bool Component::IsActiveAndEnabled() const { return _enabled && _node && _node->_activeInHierarchy; }

bool Component::IsDestroyed() const { return _destroyed; }

void Component::RunAwake() {
    // Set before the hook, because SetEnabled called inside Awake reaches RefreshEnabled, which
    // enables nothing until this is true.
    _awoken = true;
    Awake();
}

void Component::RefreshEnabled() {
    Node& node = *_node;
    Runtime& runtime = node._runtime;
    // _destroyed is not tested: a component marked for destruction can still be enabled until
    // _dying is set.
    const bool wanted = _awoken && _enabled && !_dying && node._live && node._activeInHierarchy && !node._dying;
    if (wanted && !_hookEnabled) {
        // State first: a hook that flips the component again then sees a consistent pair.
        _hookEnabled = true;
        runtime.RegisterBehaviour(*this);
        if (!_started) runtime.QueueStart(*this);
        OnEnable();
    } else if (!wanted && _hookEnabled) {
        _hookEnabled = false;
        runtime.UnregisterBehaviour(*this);
        OnDisable();
    }
    // Also covers routines started in Awake, before the first OnEnable.
    if (!_hookEnabled && _routineCount > 0) runtime._routines.StopAll(*this);
}

void Component::RunDestroyHooks() {
    if (!_awoken || _destroyHookDone) return;
    _destroyHookDone = true;
    OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_node || !_node->_live || !_enabled || !_node->_activeInHierarchy || _destroyed) {
        const std::string where = _node ? _node->Path() : std::string("<no node>");
        Log::Write(LogLevel::Error, "StartRoutine refused: host on '" + where + "' is disabled, inactive or destroyed");
        return {};
    }
    return _node->_runtime._routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    // A handle to another component's routine is emptied while that routine keeps running.
    if (handle._state && handle._state->host == this) handle._state->Stop();
    handle.Reset();
}

void Component::StopAllRoutines() {
    if (_routineCount > 0) _node->_runtime._routines.StopAll(*this);
}

int Component::FramesUntilDue(const IdleSteps&, int) const { return 1; }

void Component::PassIdleFrames(const IdleSteps&, int) {}

void Component::RequestDestroy() {
    if (_destroyQueued) return;
    if (!_node->_live) {
        Log::Write(LogLevel::Error, "Destroy: a component of '" + _node->Name() + "' belongs to a template still being built");
        return;
    }
    _destroyed = true;
    _node->_runtime.QueueDestroy(*this);
}

void Destroy(Component& component) { component.RequestDestroy(); }

}  // namespace engine
