#pragma once
// Runtime: the frame loop and the owner of the scene. One Runtime exists at a time (Current());
// the application creates it at start-up, each test creates its own. It owns the root nodes (and
// through them every node and component), the routines, the per-phase systems and the frame
// clock that Time reads.
//
// ---- One frame (Step) ------------------------------------------------------------------------
// The clock advances, Assets::PumpAsync completes finished asynchronous loads, then the phases
// run in the order of FramePhase. In each phase the engine's own work runs first, then the
// systems registered for it in registration order; in DeferredDestroy the systems run first so
// that what they destroy goes in the same frame. The engine's own work:
//   Update          Start of every component enabled since the last pass (all Starts before any
//                   Update), then Update of every enabled, started component
//   Routines        the routine pass (RoutineScheduler)
//   LateUpdate      LateUpdate of every enabled, started component
//   DeferredDestroy OnDisable / OnDestroy of what was destroyed during the frame, then release
// The other phases (input, pointer events, timer, tweens, layout, mesh rebuild, render) belong to
// the systems that other modules register.
//
// ---- Safety while iterating ------------------------------------------------------------------
// Hooks may create, destroy, enable, disable and reparent anything. A component enabled during a
// pass gets Start and Update from the next frame on; one disabled during a pass gets no further
// calls; memory is only released in DeferredDestroy, so pointers stay valid within a frame.
// A system first runs the next time its phase begins (a system added during its own phase waits
// for the next frame); a removed one stops at once.
//
// ---- Jumping over idle frames ---------------------------------------------------------------
// A headless loop that never draws may let the clock jump (SetJumpsIdleFrames): before each of
// its frames it asks every time source when it next acts (engine/core/IdleFrames.h) — every
// component on the Update and LateUpdate lists, the routines' waits, every system, the
// asynchronous asset loads — and passes over the frames before the earliest at once. Frame
// count, clock and every counter end where 1/60 s steps would have put them, so what runs, runs
// in the same frame and order. Starts or destroys still pending, a component or system that
// cannot tell (the default) or a routine polling a condition each frame keeps it stepping.
//
// ---- Teardown --------------------------------------------------------------------------------
// The destructor destroys every node (OnDisable then OnDestroy, as at the end of a frame; nodes
// created by those hooks go too), stops every routine, drops the systems and the attachments.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/IdleFrames.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Node;
class Component;

enum class FramePhase {
    Input,
    PointerEvents,
    Update,
    Routines,
    Timer,
    Tweens,
    LateUpdate,
    Layout,
    MeshRebuild,
    Render,
    DeferredDestroy,
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::DeferredDestroy) + 1;

const char* FramePhaseName(FramePhase phase);

// Per-Runtime state of an engine module (the queue of graphics to rebuild, …): created on first
// use through Runtime::Attachment<T>() with the Runtime as its constructor argument, destroyed
// after every node when the Runtime goes.
class RuntimeAttachment {
public:
    virtual ~RuntimeAttachment() = default;
};

class Runtime {
public:
    // The longest real step a frame accepts; longer pauses (a debugger, a stalled window) count
    // as this much.
    static constexpr float kMaxStep = 0.1f;
    // The fixed step of the headless loop.
    static constexpr float kHeadlessStep = 1.0f / 60.0f;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The Runtime now alive, or null. Creating a second one while one lives is an error (logged);
    // the newer one is current until it is destroyed.
    static Runtime* Current();

    // ---- Frames ----------------------------------------------------------------------------
    // One frame with a real step of `realDeltaSeconds`, clamped to [0, kMaxStep]. Calling it from
    // inside a frame is refused with an error.
    void Step(float realDeltaSeconds);
    // `frames` frames of kHeadlessStep each, as fast as the CPU allows.
    void StepHeadless(int frames = 1);
    // Headless frames until `done` returns true (tested before the first frame and after each
    // frame that runs: `done` must read state, not the clock); at most maxFrames, passed frames
    // included. Returns whether `done` became true.
    bool RunHeadlessUntil(const std::function<bool()>& done, int maxFrames);

    // Whether the headless loop (StepHeadless, RunHeadlessUntil) passes over idle frames at once
    // (off by default; only for loops whose frames are never drawn). Such a loop also waits for
    // asynchronous loads between frames, so each completes in the frame after it was made.
    void SetJumpsIdleFrames(bool jumps) { _jumpsIdleFrames = jumps; }
    bool JumpsIdleFrames() const { return _jumpsIdleFrames; }
    // How many of the coming frames (at most `limit`) would only count time.
    int IdleFramesAhead(int limit) const;
    // Passes over `frames` idle frames (at most IdleFramesAhead) at once.
    void PassIdleFrames(int frames);

    bool InFrame() const { return _inFrame; }
    // Expires when this Runtime is destroyed: lets a late callback (an asynchronous load) tell
    // whether the Runtime it was made for still exists.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }
    // The phase running now (meaningful only while InFrame()).
    FramePhase CurrentPhase() const { return _phase; }
    const FrameClock& Clock() const { return _clock; }

    // ---- Systems ---------------------------------------------------------------------------
    // Calls `fn` once per frame in `phase`. Returns a token (> 0) for RemoveSystem.
    int AddSystem(FramePhase phase, std::function<void()> fn);
    // The same for a system that tells when it next has work (see IdleFrames.h); one without
    // keeps the clock from jumping.
    struct SystemSchedule {
        std::function<int(const IdleSteps&, int limit)> framesUntilDue;
        // Empty when the system counts nothing while idle.
        std::function<void(const IdleSteps&, int frames)> passIdleFrames;
    };
    int AddSystem(FramePhase phase, std::function<void()> fn, SystemSchedule schedule);
    // Safe from inside any system, also the one being removed. Unknown tokens are ignored.
    void RemoveSystem(int token);

    // ---- Drawing ---------------------------------------------------------------------------
    // Whether the frames will ever be drawn (the default). A loop that never draws (headless,
    // the simulator) says so, and work that only changes what a frame shows, such as sampling
    // animation curves onto nodes, is skipped; what the game acts on (animation events, state
    // changes, clip ends) still happens at the same time.
    bool FramesDrawn() const { return _framesDrawn; }
    void SetFramesDrawn(bool drawn) { _framesDrawn = drawn; }

    // ---- Scene -----------------------------------------------------------------------------
    // Root nodes in the order they became roots (creation, or SetParent(nullptr)).
    const std::vector<Node*>& Roots() const { return _rootViews; }
    RoutineScheduler& Routines() { return _routines; }

    // The module state of type T (derived from RuntimeAttachment, constructible from Runtime&),
    // created on first use.
    template <class T>
    T& Attachment();

private:
    friend class Node;
    friend class Component;
    friend class Time;

    struct System {
        int token = 0;
        std::function<void()> fn;
        SystemSchedule schedule;
        bool removed = false;
    };
    struct AttachmentEntry {
        std::type_index type;
        std::unique_ptr<RuntimeAttachment> object;
    };

    FrameClock& MutableClock() { return _clock; }
    IdleSteps NextSteps() const;
    void SettleAsyncLoads();
    // Every component on the Update or LateUpdate list, once.
    template <class Fn>
    void ForEachUpdater(Fn&& fn) const;
    void RunPhase(FramePhase phase);
    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void CompactSystems();
    void CompactBehaviours();

    // --- called by Node and Component ------------------------------------------------------
    std::vector<std::unique_ptr<Node>>& RootStorage() { return _roots; }
    void RefreshRootViews();
    void RegisterBehaviour(Component& component);
    void UnregisterBehaviour(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    // OnDisable / OnDestroy of everything queued, repeated while hooks queue more, then release.
    void ProcessDestroys();
    void ForgetComponent(Component& component);
    void ForgetSubtree(Node& node);

    Runtime* _previous = nullptr;
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
    FrameClock _clock;
    bool _inFrame = false;
    bool _tearingDown = false;
    bool _framesDrawn = true;
    bool _jumpsIdleFrames = false;
    FramePhase _phase = FramePhase::Input;

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Node*> _rootViews;

    // Enabled components that receive Update / LateUpdate, in the order they were enabled; one
    // whose class has no such hook of its own leaves the list after its first call. Emptied
    // slots read null until compacted at the end of the frame.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    bool _behavioursHaveHoles = false;
    std::vector<Component*> _startQueue;

    std::vector<Node*> _pendingNodes;
    std::vector<Component*> _pendingComponents;

    std::array<std::vector<std::unique_ptr<System>>, kFramePhaseCount> _systems;
    int _nextSystemToken = 1;
    bool _systemsHaveRemovals = false;

    RoutineScheduler _routines;
    std::vector<AttachmentEntry> _attachments;
};

template <class T>
T& Runtime::Attachment() {
    static_assert(std::is_base_of_v<RuntimeAttachment, T>, "attachments derive from RuntimeAttachment");
    for (AttachmentEntry& entry : _attachments) {
        if (entry.type == typeid(T)) return static_cast<T&>(*entry.object);
    }
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    _attachments.push_back({typeid(T), std::move(created)});
    return ref;
}

}  // namespace engine
