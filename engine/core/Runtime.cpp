#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The one live Runtime (the singleton Current()); reset by the Runtime's own destructor.
Runtime* g_current = nullptr;

// Teardown rounds before the Runtime gives up on hooks that keep creating nodes.
constexpr int kMaxTeardownRounds = 16;

// The most frames one jump passes over (about 18 minutes of game time): keeps every source's
// look ahead short; a longer quiet stretch takes several jumps.
constexpr int kMaxJumpFrames = 1 << 16;

}  // namespace

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::PointerEvents: return "PointerEvents";
        case FramePhase::Update: return "Update";
        case FramePhase::Routines: return "Routines";
        case FramePhase::Timer: return "Timer";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Layout: return "Layout";
        case FramePhase::MeshRebuild: return "MeshRebuild";
        case FramePhase::Render: return "Render";
        case FramePhase::DeferredDestroy: return "DeferredDestroy";
    }
    return "?";
}

Runtime::Runtime() : _previous(g_current) {
    if (_previous) Log::Write(LogLevel::Error, "Runtime: another Runtime is still alive; the new one is current until it is destroyed");
    g_current = this;
}

Runtime::~Runtime() {
    _tearingDown = true;
    for (int round = 0; round < kMaxTeardownRounds && !_roots.empty(); ++round) {
        for (size_t i = 0; i < _roots.size(); ++i) Node::Destroy(*_roots[i]);
        ProcessDestroys();
    }
    if (!_roots.empty()) {
        Log::Write(LogLevel::Error, "Runtime: destroy hooks keep creating nodes; the rest is released without hooks");
        // Their routines go first: they refer to hosts that are about to be released.
        for (const std::unique_ptr<Node>& root : _roots) {
            std::vector<Component*> components;
            root->CollectComponents(components);
            for (Component* component : components) _routines.StopAll(*component);
        }
        _updaters.clear();
        _lateUpdaters.clear();
        _startQueue.clear();
        _pendingNodes.clear();
        _pendingComponents.clear();
        _roots.clear();
        _rootViews.clear();
    }
    for (std::vector<std::unique_ptr<System>>& systems : _systems) systems.clear();
    while (!_attachments.empty()) _attachments.pop_back();
    g_current = _previous;
}

Runtime* Runtime::Current() { return g_current; }

// ---- Frames ----------------------------------------------------------------------------------

void Runtime::Step(float realDeltaSeconds) {
    if (_inFrame) {
        Log::Write(LogLevel::Error, "Runtime::Step called inside a frame; ignored");
        return;
    }
    const float step = std::isfinite(realDeltaSeconds) ? std::clamp(realDeltaSeconds, 0.0f, kMaxStep) : 0.0f;
    _clock.frameCount += 1;
    _clock.unscaledDeltaTime = step;
    _clock.deltaTime = step * _clock.timeScale;
    _clock.timeSinceStart += _clock.deltaTime;
    _clock.unscaledTimeSinceStart += step;

    _inFrame = true;
    Assets::PumpAsync();
    for (int phase = 0; phase < kFramePhaseCount; ++phase) RunPhase(static_cast<FramePhase>(phase));
    _inFrame = false;
    CompactSystems();
    CompactBehaviours();
}

void Runtime::StepHeadless(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (_jumpsIdleFrames) {
            SettleAsyncLoads();
            // The last of the frames always runs.
            const int idle = IdleFramesAhead(frames - i - 1);
            PassIdleFrames(idle);
            i += idle;
        }
        Step(kHeadlessStep);
    }
}

bool Runtime::RunHeadlessUntil(const std::function<bool()>& done, int maxFrames) {
    if (done()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        if (_jumpsIdleFrames) {
            SettleAsyncLoads();
            const int idle = IdleFramesAhead(maxFrames - i - 1);
            PassIdleFrames(idle);
            i += idle;
        }
        Step(kHeadlessStep);
        if (done()) return true;
    }
    return false;
}

void Runtime::SettleAsyncLoads() {
    // A load in flight would hold the loop to single frames for as long as the disk takes, so the
    // frame it completes in would depend on the machine: it is waited for, and completes in the
    // next frame.
    if (Assets::AsyncPending()) Assets::WaitUntilWorkerIdle();
}

IdleSteps Runtime::NextSteps() const { return {kHeadlessStep * _clock.timeScale, kHeadlessStep}; }

template <class Fn>
void Runtime::ForEachUpdater(Fn&& fn) const {
    for (Component* component : _updaters) {
        if (component && component->_started && !component->_destroyed) fn(*component);
    }
    // One on both lists was visited above.
    for (Component* component : _lateUpdaters) {
        if (component && component->_updateSlot < 0 && component->_started && !component->_destroyed) fn(*component);
    }
}

int Runtime::IdleFramesAhead(int limit) const {
    limit = std::min(limit, kMaxJumpFrames);
    // Drawn frames show every step.
    if (_inFrame || limit <= 0 || _framesDrawn) return 0;
    if (!_startQueue.empty() || !_pendingNodes.empty() || !_pendingComponents.empty() || Assets::AsyncPending()) return 0;
    const IdleSteps steps = NextSteps();
    // The first frame that must run; each source is asked only as far as the earliest so far.
    int due = limit + 1;
    due = std::min(due, _routines.FramesUntilDue(steps, due));
    for (int phase = 0; phase < kFramePhaseCount && due > 1; ++phase) {
        for (const std::unique_ptr<System>& system : _systems[phase]) {
            if (system->removed) continue;
            if (!system->schedule.framesUntilDue) return 0;
            due = std::min(due, system->schedule.framesUntilDue(steps, due));
            if (due <= 1) return 0;
        }
    }
    if (due > 1) {
        ForEachUpdater([&](const Component& component) {
            if (due > 1) due = std::min(due, component.FramesUntilDue(steps, due));
        });
    }
    return std::clamp(due - 1, 0, limit);
}

void Runtime::PassIdleFrames(int frames) {
    if (frames <= 0 || _inFrame) return;
    const IdleSteps steps = NextSteps();
    _routines.PassIdleFrames(steps, frames);
    for (const std::vector<std::unique_ptr<System>>& systems : _systems) {
        for (const std::unique_ptr<System>& system : systems) {
            if (!system->removed && system->schedule.passIdleFrames) system->schedule.passIdleFrames(steps, frames);
        }
    }
    ForEachUpdater([&](Component& component) { component.PassIdleFrames(steps, frames); });
    // The same sums as that many Steps: the clock's totals must not drift from stepped runs.
    _clock.unscaledDeltaTime = steps.unscaledDeltaTime;
    _clock.deltaTime = steps.deltaTime;
    for (int i = 0; i < frames; ++i) {
        _clock.timeSinceStart += _clock.deltaTime;
        _clock.unscaledTimeSinceStart += steps.unscaledDeltaTime;
    }
    _clock.frameCount += frames;
}

void Runtime::RunPhase(FramePhase phase) {
    _phase = phase;
    switch (phase) {
        case FramePhase::Update:
            RunStarts();
            RunUpdates(false);
            RunSystems(phase);
            break;
        case FramePhase::Routines:
            _routines.Step(_clock);
            RunSystems(phase);
            break;
        case FramePhase::LateUpdate:
            RunUpdates(true);
            RunSystems(phase);
            break;
        case FramePhase::DeferredDestroy:
            RunSystems(phase);
            ProcessDestroys();
            break;
        default: RunSystems(phase); break;
    }
}

void Runtime::RunStarts() {
    // The queue may grow while it runs (a Start enabling another component); those start now too.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component& component = *_startQueue[i];
        component._startQueued = false;
        // A component disabled before its Start is queued again when it is enabled again.
        if (component._started || !component._hookEnabled || component._destroyed) continue;
        component._started = true;
        component.Start();
    }
    _startQueue.clear();
}

void Runtime::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? _lateUpdaters : _updaters;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->_started || component->_destroyed) continue;
        if (late) component->LateUpdate();
        else component->Update();
        // The hook may have disabled the component, emptying its slot already.
        const bool idle = late ? component->_noLateUpdate : component->_noUpdate;
        if (idle && list[i] == component) {
            list[i] = nullptr;
            (late ? component->_lateUpdateSlot : component->_updateSlot) = -1;
            _behavioursHaveHoles = true;
        }
    }
}

// ---- Systems ---------------------------------------------------------------------------------

int Runtime::AddSystem(FramePhase phase, std::function<void()> fn) { return AddSystem(phase, std::move(fn), {}); }

int Runtime::AddSystem(FramePhase phase, std::function<void()> fn, SystemSchedule schedule) {
    auto system = std::make_unique<System>();
    system->token = _nextSystemToken++;
    system->fn = std::move(fn);
    system->schedule = std::move(schedule);
    const int token = system->token;
    _systems[static_cast<int>(phase)].push_back(std::move(system));
    return token;
}

void Runtime::RemoveSystem(int token) {
    for (std::vector<std::unique_ptr<System>>& systems : _systems) {
        for (std::unique_ptr<System>& system : systems) {
            if (system->token != token || system->removed) continue;
            system->removed = true;
            _systemsHaveRemovals = true;
        }
    }
    if (!_inFrame) CompactSystems();
}

void Runtime::RunSystems(FramePhase phase) {
    std::vector<std::unique_ptr<System>>& systems = _systems[static_cast<int>(phase)];
    // Systems added now wait for the next time this phase begins; the objects are stable on the
    // heap, so a system may add or remove systems while it runs.
    const size_t count = systems.size();
    for (size_t i = 0; i < count; ++i) {
        System& system = *systems[i];
        if (!system.removed && system.fn) system.fn();
    }
}

void Runtime::CompactSystems() {
    if (!_systemsHaveRemovals) return;
    _systemsHaveRemovals = false;
    for (std::vector<std::unique_ptr<System>>& systems : _systems) {
        std::erase_if(systems, [](const std::unique_ptr<System>& system) { return system->removed; });
    }
}

// ---- Components ------------------------------------------------------------------------------

void Runtime::RegisterBehaviour(Component& component) {
    if (!component._noUpdate && component._updateSlot < 0) {
        component._updateSlot = static_cast<int>(_updaters.size());
        _updaters.push_back(&component);
    }
    if (!component._noLateUpdate && component._lateUpdateSlot < 0) {
        component._lateUpdateSlot = static_cast<int>(_lateUpdaters.size());
        _lateUpdaters.push_back(&component);
    }
}

void Runtime::UnregisterBehaviour(Component& component) {
    if (component._updateSlot >= 0) {
        _updaters[component._updateSlot] = nullptr;
        component._updateSlot = -1;
        _behavioursHaveHoles = true;
    }
    if (component._lateUpdateSlot >= 0) {
        _lateUpdaters[component._lateUpdateSlot] = nullptr;
        component._lateUpdateSlot = -1;
        _behavioursHaveHoles = true;
    }
}

void Runtime::CompactBehaviours() {
    if (!_behavioursHaveHoles) return;
    _behavioursHaveHoles = false;
    const auto compact = [](std::vector<Component*>& list, int Component::*slot) {
        size_t kept = 0;
        for (Component* component : list) {
            if (!component) continue;
            component->*slot = static_cast<int>(kept);
            list[kept++] = component;
        }
        list.resize(kept);
    };
    compact(_updaters, &Component::_updateSlot);
    compact(_lateUpdaters, &Component::_lateUpdateSlot);
}

void Runtime::QueueStart(Component& component) {
    if (component._startQueued || component._started) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
}

// ---- Destruction -----------------------------------------------------------------------------

void Runtime::QueueDestroy(Node& node) {
    if (node._destroyQueued) return;
    node._destroyQueued = true;
    _pendingNodes.push_back(&node);
}

void Runtime::QueueDestroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _pendingComponents.push_back(&component);
}

void Runtime::ProcessDestroys() {
    std::vector<Node*> nodes;
    std::vector<Component*> components;
    // Hooks may destroy more; those are handled in the same pass. Nothing is released until every
    // hook has run, so every pointer below stays valid.
    while (!_pendingNodes.empty() || !_pendingComponents.empty()) {
        std::vector<Node*> batchNodes;
        batchNodes.swap(_pendingNodes);
        std::vector<Component*> batchComponents;
        batchComponents.swap(_pendingComponents);
        for (Node* node : batchNodes) {
            node->MarkDying();
            std::vector<Component*> subtree;
            node->CollectComponents(subtree);
            for (Component* component : subtree) component->RefreshEnabled();
            for (Component* component : subtree) component->RunDestroyHooks();
            nodes.push_back(node);
        }
        for (Component* component : batchComponents) {
            component->_dying = true;
            component->RefreshEnabled();
            component->RunDestroyHooks();
            components.push_back(component);
        }
    }
    if (nodes.empty() && components.empty()) return;

    // Components of nodes that go anyway are released with their node.
    for (Component* component : components) {
        if (component->_node->_destroyed) continue;
        ForgetComponent(*component);
        component->_node->ReleaseComponent(*component);
    }
    // Every descendant of a marked node is marked, so the marked nodes with an unmarked (or no)
    // parent are the disjoint tops of what goes.
    std::vector<Node*> tops;
    for (Node* node : nodes) {
        if (!node->_parent || !node->_parent->_destroyed) tops.push_back(node);
    }
    bool rootsChanged = false;
    for (Node* top : tops) {
        ForgetSubtree(*top);
        std::vector<std::unique_ptr<Node>>& siblings = top->SiblingStorage();
        auto found = std::find_if(siblings.begin(), siblings.end(), [top](const std::unique_ptr<Node>& sibling) { return sibling.get() == top; });
        if (found == siblings.end()) continue;
        rootsChanged = rootsChanged || !top->_parent;
        std::unique_ptr<Node> released = std::move(*found);
        siblings.erase(found);
    }
    if (rootsChanged) RefreshRootViews();
}

void Runtime::ForgetComponent(Component& component) {
    if (component._startQueued) {
        std::erase(_startQueue, &component);
        component._startQueued = false;
    }
    UnregisterBehaviour(component);
    if (component._routineCount > 0) _routines.StopAll(component);
}

void Runtime::ForgetSubtree(Node& node) {
    std::vector<Component*> components;
    node.CollectComponents(components);
    for (Component* component : components) ForgetComponent(*component);
}

void Runtime::RefreshRootViews() {
    _rootViews.clear();
    for (const std::unique_ptr<Node>& root : _roots) _rootViews.push_back(root.get());
}

}  // namespace engine
