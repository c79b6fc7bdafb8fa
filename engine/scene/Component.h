#pragma once
// Component: behaviour and data attached to a Node. A node owns its components; they are created
// only through Node::AddComponent<T>() and destroyed through engine::Destroy (or with their node).
// Derive from it and override the hooks you need.
//
// ---- Life cycle (hooks are called by the engine, never by game code) -------------------------
//   Awake       once, inside AddComponent (for a template: once the whole tree is built, so
//               every sibling component and child exists). GetNode() is valid from here on,
//               not in the constructor.
//   OnEnable    whenever the component becomes enabled AND its node active in the hierarchy
//               (right after Awake when both hold)
//   Start       once, before the component's first Update: in the first Update phase after it
//               was first enabled (one enabled during the Update pass waits for the next frame);
//               all Starts of a frame run before any of its Updates
//   Update      every frame while enabled and active (FramePhase::Update)
//   LateUpdate  every frame while enabled and active (FramePhase::LateUpdate)
//   OnDisable   whenever it stops being enabled-and-active, and before OnDestroy
//   OnDestroy   once, at the end of the frame in which it (or its node) was destroyed;
//               only for components that had their Awake
//   OnParentChanged  after its node, or an ancestor, got a new parent
// OnEnable / OnDisable always alternate, starting with OnEnable. Activation changes of a subtree
// are delivered parent first, each node's components in the order they were added.
//
// ---- Routines --------------------------------------------------------------------------------
// StartRoutine runs a coroutine hosted by this component (see engine/core/Routine.h). It is
// refused (error log, empty handle) unless the component is enabled, its node active and neither
// is destroyed. Disabling, deactivating or destroying the host stops its routines (after the
// OnDisable hook has run).

#include <string>

#include "engine/core/IdleFrames.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Runtime;

class Component : public Object {
public:
    Component() = default;
    virtual ~Component();

    // The owning node. Valid from Awake on.
    Node& GetNode() const { return *_node; }

    // The component's own switch (default on).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and the node active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Marked for destruction (itself or its node), from the Destroy call on.
    bool IsDestroyed() const;

    // The first component of type T on the same node (this one included), or null.
    template <class T>
    T* GetComponent() const;

    // ---- Routines --------------------------------------------------------------------------
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine if this component hosts it, and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that the class has no hook of its own, so the Runtime stops calling it.
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnParentChanged() {}

    // ---- A headless clock that jumps (engine/core/IdleFrames.h) ---------------------------
    // For a class with Update or LateUpdate: when its hooks next do more than count time. The
    // default needs every frame; a class that overrides FramesUntilDue replays in PassIdleFrames
    // what its hooks would have counted over the frames passed. A subclass that adds work to
    // Update or LateUpdate overrides both again.
    virtual int FramesUntilDue(const IdleSteps& steps, int limit) const;
    virtual void PassIdleFrames(const IdleSteps& steps, int frames);

private:
    friend class Node;
    friend class Runtime;
    friend class RoutineScheduler;
    friend struct detail::RoutineState;
    friend void Destroy(Component& component);

    // Brings OnEnable / OnDisable in line with the component's current state.
    void RefreshEnabled();
    void RunAwake();
    void RunDestroyHooks();
    void RequestDestroy();

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    // OnEnable delivered and not yet matched by OnDisable.
    bool _hookEnabled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    bool _destroyQueued = false;
    // Its destruction is being processed: it may not become enabled again.
    bool _dying = false;
    bool _destroyHookDone = false;
    // Where the Runtime lists it for Update and LateUpdate while enabled (-1: not listed).
    int _updateSlot = -1;
    int _lateUpdateSlot = -1;
    // Its class has no Update / LateUpdate of its own (learnt the first time one is called).
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    int _routineCount = 0;
};

// Marks the component for destruction at the end of the frame (OnDisable, OnDestroy, release).
// Repeated calls do nothing more.
void Destroy(Component& component);

}  // namespace engine

#include "engine/scene/Node.h"
