/*
 * Moves a started routine between its suspended coroutine frames and keeps ownership of those
 * frames in one place. The scheduler calls Resume, which enters the leaf frame; awaiting a nested
 * routine makes that the leaf, and its final suspend hands control back to the caller. Waits are
 * only recorded in the promise here and are tested by the scheduler in later frames. Stop and
 * Finish both clear running and detach the host, while Release destroys the frames, but never
 * while one of them is executing.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool RoutineHandle::IsRunning() const { return _state && _state->running; }

void RoutineHandle::Stop() {
    if (_state) _state->Stop();
}

namespace detail {

void RoutineState::Resume() {
    if (!running || !leaf) return;
    executing = true;
    leaf.resume();
    executing = false;
    // A body that returned or stopped itself has only cleared running; its frames can go now that
    // control has left them.
    if (!running) Release();
}

void RoutineState::Stop() {
    if (!running) return;
    running = false;
    DetachHost();
    // When called from inside the routine, destroying the frames would pull the running code from
    // under itself, so Resume does it afterwards.
    if (!executing) Release();
}

void RoutineState::Finish() {
    running = false;
    DetachHost();
}

void RoutineState::DetachHost() {
    if (!host) return;
    // Clearing host below makes a second call harmless, so each routine is subtracted from its
    // host's count once.
    --host->_routineCount;
    host = nullptr;
}

void RoutineState::Release() {
    leaf = {};
    // Moved out first: destroying the frames runs arbitrary destructors, which may touch this
    // state again (a handle's Stop), and must find it already empty.
    Routine frames = std::move(root);
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> done) noexcept {
    RoutinePromise& promise = done.promise();
    RoutineState& state = *promise.state;
    if (promise.caller) {
        // The caller becomes the leaf before it continues, so its next wait is the one the
        // scheduler tests.
        state.leaf = promise.caller;
        // A stopped routine does not continue its caller; its frames are released by Resume.
        if (!state.running) return std::noop_coroutine();
        return promise.caller;
    }
    state.Finish();
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
    if (caller) {
        exception = std::current_exception();
        return;
    }
    std::string what;
    try {
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
        what = "unknown exception";
    }
    // Final suspend comes after this, so the host is still attached unless the routine was stopped
    // during this resume.
    std::string where = state && state->host ? " on '" + state->host->GetNode().Path() + "'" : std::string();
    Log::Write(LogLevel::Error, "Routine" + where + " ended by an exception: " + what);
}

void RoutinePromise::CountingAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutineWait& target = self.promise().wait;
    target = wait;
    // The current frame does not count: Frames(2) awaited in frame 10 drops to 1 in frame 11 and
    // resumes in frame 12.
    target.sinceFrame = Time::FrameCount();
}

RoutinePromise::CountingAwaiter RoutinePromise::await_transform(const Wait::Seconds& wait) noexcept {
    RoutineWait counting;
    counting.kind = RoutineWait::Kind::ScaledSeconds;
    counting.secondsLeft = wait.seconds;
    // Never ready at once, so even zero seconds suspends until the next frame pass.
    return {counting, false};
}

RoutinePromise::CountingAwaiter RoutinePromise::await_transform(const Wait::RealSeconds& wait) noexcept {
    RoutineWait counting;
    counting.kind = RoutineWait::Kind::RealSeconds;
    counting.secondsLeft = wait.seconds;
    return {counting, false};
}

RoutinePromise::CountingAwaiter RoutinePromise::await_transform(const Wait::Frames& wait) noexcept {
    RoutineWait counting;
    counting.kind = RoutineWait::Kind::Frames;
    counting.framesLeft = wait.frames;
    return {counting, wait.frames <= 0};
}

bool RoutinePromise::UntilAwaiter::Test(const void* subject) {
    const std::function<bool()>& predicate = *static_cast<const std::function<bool()>*>(subject);
    return !predicate || predicate();
}

bool RoutinePromise::HandleAwaiter::Test(const void* subject) {
    const RoutineState* other = static_cast<const RoutineState*>(subject);
    return !other || !other->running;
}

std::coroutine_handle<> RoutinePromise::NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& outer = self.promise();
    outer.wait = {};
    outer.wait.kind = RoutineWait::Kind::Nested;
    RoutineState& state = *outer.state;
    // A routine that stopped itself starts nothing more; it is released when its resume returns.
    if (!state.running) return std::noop_coroutine();
    std::coroutine_handle<RoutinePromise> inner = nested._handle;
    inner.promise().state = &state;
    // The outer frame's awaiter owns the inner frame, so destroying the root releases the whole
    // chain.
    inner.promise().caller = self;
    state.leaf = inner;
    return inner;
}

void RoutinePromise::NestedAwaiter::await_resume() const {
    // An empty Routine skipped the suspension and has no promise to read.
    if (!nested.Valid()) return;
    if (std::exception_ptr error = nested._handle.promise().exception) std::rethrow_exception(error);
}

void RoutinePromise::ArmPoll(std::coroutine_handle<RoutinePromise> self, const void* subject, bool (*test)(const void*),
                             bool stateOnly) noexcept {
    RoutineWait& wait = self.promise().wait;
    wait = {};
    wait.kind = RoutineWait::Kind::Poll;
    wait.sinceFrame = Time::FrameCount();
    // Only the pointer is kept; what it points to is held by the awaiter in the suspended frame.
    wait.subject = subject;
    wait.poll = test;
    wait.stateOnly = stateOnly;
}

}  // namespace detail
}  // namespace engine
