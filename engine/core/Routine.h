#pragma once
// Routines: timed step sequences written as C++20 coroutines, run by the frame loop.
//
// A routine is a function returning engine::Routine that uses co_await:
//
//     Routine MonsterView::Blink(int times) {
//         for (int i = 0; i < times; ++i) {
//             _sprite->SetActive(false);
//             co_await Wait::Seconds(0.1f);
//             _sprite->SetActive(true);
//             co_await Wait::Seconds(0.1f);
//         }
//     }
//     ...
//     RoutineHandle blink = StartRoutine(Blink(3));    // inside a Component
//
// ---- Running ---------------------------------------------------------------------------------
// Calling a routine function only creates it; nothing runs until it is started on a host
// component (Component::StartRoutine) or awaited by another routine. StartRoutine runs the body
// at once up to its first suspending co_await; every later step runs in FramePhase::Routines.
// Routines of one frame pass resume in the order they were started.
//
// ---- Stopping --------------------------------------------------------------------------------
// A routine ends when its body returns, when RoutineHandle::Stop / Component::StopRoutine /
// StopAllRoutines is called, or when its host component is disabled, deactivated (itself or an
// ancestor) or destroyed. Stopping destroys the coroutine frame at once, so the destructors of
// its locals run, innermost nested routine first. A routine that stops itself (directly or by
// disabling its own host) runs on to its next co_await, which then never resumes.
// Lifetime rule: a routine must not refer to anything that may die before its host. Use member
// functions of the host or by-value parameters; never lambdas with reference captures.
//
// ---- What can be awaited ---------------------------------------------------------------------
//   co_await Wait::Seconds(t)      game time: resumes in the first later frame in which the sum of
//                                  Time::DeltaTime since the co_await reaches t (t <= 0: next frame)
//   co_await Wait::RealSeconds(t)  the same with Time::UnscaledDeltaTime
//   co_await Wait::Frames(n)       resumes n frames later (Frames(1) = next frame; n <= 0: no wait)
//   co_await Wait::Until(pred)     checked at once (true: no wait), then once per frame
//   co_await Wait::UntilState(pred) the same for a predicate that reads only the game's state,
//                                  never the clock: a headless clock may jump while it is false
//                                  (nothing it reads changes in frames where nothing runs), while
//                                  Until keeps it stepping frame by frame
//   co_await Other(args)           runs the routine Other nested, at once, and resumes when it ends;
//                                  stopping the outer routine stops the nested one
//   co_await handle                (a RoutineHandle) resumes once that routine has ended; at once
//                                  if it already has
//   co_await value                 any type with a RoutineAwait<T> specialisation (see below)
//
// ---- Errors ----------------------------------------------------------------------------------
// An exception leaving a nested routine is rethrown from the co_await in its caller. One that
// leaves the outermost body (or is thrown by a predicate while the frame loop polls it) is
// written to the log as an error and ends the routine; it never reaches the frame loop.
//
// ---- Cost ------------------------------------------------------------------------------------
// Starting a routine allocates its coroutine frame and a small control block. Waiting allocates
// nothing: the frame loop only tests the innermost frame's wait each frame.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Routine;
class RoutineHandle;
class RoutineScheduler;

namespace Wait {

// Waits are immutable descriptions: a value may be cached and awaited any number of times.
struct Seconds {
    constexpr explicit Seconds(float seconds_) noexcept : seconds(seconds_) {}
    float seconds;
};

struct RealSeconds {
    constexpr explicit RealSeconds(float seconds_) noexcept : seconds(seconds_) {}
    float seconds;
};

struct Frames {
    constexpr explicit Frames(int frames_ = 1) noexcept : frames(frames_) {}
    int frames;
};

// An empty predicate counts as already true.
struct Until {
    explicit Until(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
};

struct UntilState {
    explicit UntilState(std::function<bool()> predicate_) : predicate(std::move(predicate_)) {}
    std::function<bool()> predicate;
};

}  // namespace Wait

// ---- Extension point: making another module's type awaitable ---------------------------------
// Specialise RoutineAwait<T> with a static Done function:
//
//     template <> struct engine::RoutineAwait<TweenHandle> {
//         static bool Done(const TweenHandle& tween) { return !tween.IsActive(); }
//     };
//
// `co_await value` then copies the value into the routine's frame, calls Done at once (true: the
// routine goes on without suspending) and afterwards once per frame in FramePhase::Routines until
// it returns true. Done may read anything but must not resume routines.
template <class T>
struct RoutineAwait {};

template <class T>
concept RoutineAwaitable = requires(const T& value) {
    { RoutineAwait<T>::Done(value) } -> std::convertible_to<bool>;
};

namespace detail {

struct RoutineState;
struct RoutinePromise;

// What the innermost frame of a routine waits for; tested once per frame by the scheduler.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, Frames, ScaledSeconds, RealSeconds, Poll, Nested };
    Kind kind = Kind::None;
    // The frame in which the wait began; that frame never counts towards it.
    int sinceFrame = 0;
    int framesLeft = 0;
    double secondsLeft = 0;
    // Poll: the awaited value (it lives in the awaiting frame) and its test.
    const void* subject = nullptr;
    bool (*poll)(const void*) = nullptr;
    // Poll: the test reads only state, so it cannot turn true in a frame where nothing runs.
    bool stateOnly = false;
};

}  // namespace detail

// The return type of a routine function. Owns its coroutine frame until it is started (or
// awaited); move-only. Destroying a Routine that was never started releases the frame unrun.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // False for a default-constructed or moved-from Routine.
    bool Valid() const { return static_cast<bool>(_handle); }

private:
    friend struct detail::RoutinePromise;
    friend struct detail::RoutineState;
    friend class RoutineScheduler;

    explicit Routine(std::coroutine_handle<detail::RoutinePromise> handle) : _handle(handle) {}

    std::coroutine_handle<detail::RoutinePromise> _handle;
};

// The caller's view of a started routine. A cheap value; copies refer to the same routine. An
// empty handle (default-constructed, or from a StartRoutine that was refused) is never running.
// Handles may outlive the routine, its host and the Runtime.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    // Ends the routine (see "Stopping" above); nothing for an ended or empty handle.
    void Stop();
    // Forgets the routine without stopping it.
    void Reset() { _state.reset(); }

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class RoutineScheduler;
    friend class Component;
    friend struct detail::RoutinePromise;

    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> _state;
};

namespace detail {

// One started routine: the outermost frame, the innermost frame now running or waiting, and the
// host. Shared by the scheduler and the handles.
struct RoutineState {
    Routine root;
    std::coroutine_handle<RoutinePromise> leaf;
    Component* host = nullptr;
    bool running = true;
    // True while one of its frames is executing; stopping then only marks it.
    bool executing = false;

    // Resumes the innermost frame; releases the frames afterwards if the routine ended.
    void Resume();
    void Stop();
    // Called when the outermost body has returned.
    void Finish();

private:
    void DetachHost();
    void Release();
};

struct RoutinePromise {
    RoutineState* state = nullptr;
    // The frame that awaits this one, for a nested routine.
    std::coroutine_handle<RoutinePromise> caller;
    RoutineWait wait;
    // An exception that left a nested body, rethrown in the caller.
    std::exception_ptr exception;

    Routine get_return_object() noexcept {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> done) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // ---- Awaiters ----------------------------------------------------------------------------
    // Frames and seconds: the wait is filled in here and armed when the frame suspends.
    struct CountingAwaiter {
        RoutineWait wait;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() const noexcept {}
    };

    template <class T>
    struct PollAwaiter {
        T subject;
        static bool Test(const void* subject) { return RoutineAwait<T>::Done(*static_cast<const T*>(subject)); }
        bool await_ready() const { return Test(&subject); }
        void await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
            ArmPoll(self, &subject, &PollAwaiter::Test, false);
        }
        void await_resume() const noexcept {}
    };

    struct UntilAwaiter {
        std::function<bool()> predicate;
        bool stateOnly;
        static bool Test(const void* subject);
        bool await_ready() const { return Test(&predicate); }
        void await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
            ArmPoll(self, &predicate, &Test, stateOnly);
        }
        void await_resume() const noexcept {}
    };

    struct HandleAwaiter {
        std::shared_ptr<RoutineState> other;
        static bool Test(const void* subject);
        bool await_ready() const noexcept { return Test(other.get()); }
        // Routines end only in frames that run.
        void await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept { ArmPoll(self, other.get(), &Test, true); }
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Routine nested;
        bool await_ready() const noexcept { return !nested.Valid(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() const;
    };

    CountingAwaiter await_transform(const Wait::Seconds& wait) noexcept;
    CountingAwaiter await_transform(const Wait::RealSeconds& wait) noexcept;
    CountingAwaiter await_transform(const Wait::Frames& wait) noexcept;
    UntilAwaiter await_transform(Wait::Until wait) { return {std::move(wait.predicate), false}; }
    UntilAwaiter await_transform(Wait::UntilState wait) { return {std::move(wait.predicate), true}; }
    HandleAwaiter await_transform(const RoutineHandle& handle) { return {handle._state}; }
    NestedAwaiter await_transform(Routine&& nested) noexcept { return {std::move(nested)}; }
    template <class T>
        requires RoutineAwaitable<std::remove_cvref_t<T>>
    PollAwaiter<std::remove_cvref_t<T>> await_transform(T&& value) {
        return {std::forward<T>(value)};
    }

private:
    static void ArmPoll(std::coroutine_handle<RoutinePromise> self, const void* subject, bool (*test)(const void*),
                        bool stateOnly) noexcept;
};

}  // namespace detail

}  // namespace engine
