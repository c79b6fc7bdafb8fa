#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Summed float frame times drift by a few ulps; a wait of exactly n frames' worth of seconds
// must still end on the n-th frame.
constexpr double kSecondsTolerance = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // The Runtime stops every routine through its hosts before this; whatever is left (nothing,
    // normally) must not outlive the frame loop.
    for (size_t i = 0; i < _routines.size(); ++i) _routines[i]->Stop();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->root = std::move(routine);
    state->leaf = state->root._handle;
    state->leaf.promise().state = state.get();
    state->host = &host;
    ++host._routineCount;
    _routines.push_back(state);
    state->Resume();
    return RoutineHandle(std::move(state));
}

void RoutineScheduler::StopAll(const Component& host) {
    // Index loop: stopping runs destructors, which may start or stop other routines.
    for (size_t i = 0; i < _routines.size() && host._routineCount > 0; ++i) {
        if (_routines[i]->host == &host) _routines[i]->Stop();
    }
}

bool RoutineScheduler::IsReady(detail::RoutineWait& wait, const FrameClock& clock) {
    using Kind = detail::RoutineWait::Kind;
    if (clock.frameCount <= wait.sinceFrame) return false;
    switch (wait.kind) {
        case Kind::None: return true;
        case Kind::Frames: return --wait.framesLeft <= 0;
        case Kind::ScaledSeconds:
            wait.secondsLeft -= clock.deltaTime;
            return wait.secondsLeft <= kSecondsTolerance;
        case Kind::RealSeconds:
            wait.secondsLeft -= clock.unscaledDeltaTime;
            return wait.secondsLeft <= kSecondsTolerance;
        case Kind::Poll: return wait.poll(wait.subject);
        case Kind::Nested: return false;
    }
    return false;
}

bool RoutineScheduler::PollsTrue(const detail::RoutineWait& wait) {
    // A test that throws is left to the frame pass, which reports it.
    try {
        return wait.poll(wait.subject);
    } catch (...) {
        return true;
    }
}

bool RoutineScheduler::Waiting(const detail::RoutineState& state) {
    return state.running && !state.executing && !(state.host && state.host->IsDestroyed());
}

int RoutineScheduler::FramesUntilDue(const IdleSteps& steps, int limit) const {
    using Kind = detail::RoutineWait::Kind;
    int due = limit;
    const auto seconds = [&due](double left, float step) {
        // IsReady's own subtraction, frame by frame: the sums of float steps decide the frame.
        return FirstDueFrame(
            left, due, [step](double& counter) { counter -= step; },
            [](double counter) { return counter <= kSecondsTolerance; });
    };
    for (const std::shared_ptr<detail::RoutineState>& state : _routines) {
        if (!Waiting(*state)) continue;
        const detail::RoutineWait& wait = state->leaf.promise().wait;
        switch (wait.kind) {
            case Kind::None: return 1;
            case Kind::Poll:
                if (!wait.stateOnly || PollsTrue(wait)) return 1;
                break;
            case Kind::Frames: due = std::min(due, std::max(1, wait.framesLeft)); break;
            case Kind::ScaledSeconds: due = std::min(due, seconds(wait.secondsLeft, steps.deltaTime)); break;
            case Kind::RealSeconds: due = std::min(due, seconds(wait.secondsLeft, steps.unscaledDeltaTime)); break;
            case Kind::Nested: break;
        }
        if (due <= 1) return 1;
    }
    return due;
}

void RoutineScheduler::PassIdleFrames(const IdleSteps& steps, int frames) {
    using Kind = detail::RoutineWait::Kind;
    for (const std::shared_ptr<detail::RoutineState>& state : _routines) {
        if (!Waiting(*state)) continue;
        detail::RoutineWait& wait = state->leaf.promise().wait;
        switch (wait.kind) {
            case Kind::Frames: wait.framesLeft -= frames; break;
            case Kind::ScaledSeconds:
                for (int i = 0; i < frames; ++i) wait.secondsLeft -= steps.deltaTime;
                break;
            case Kind::RealSeconds:
                for (int i = 0; i < frames; ++i) wait.secondsLeft -= steps.unscaledDeltaTime;
                break;
            default: break;
        }
    }
}

void RoutineScheduler::Step(const FrameClock& clock) {
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineState& state = *_routines[i];
        if (!state.running || state.executing) continue;
        // A host marked for destruction is stopped at the end of the frame; until then it rests.
        if (state.host && state.host->IsDestroyed()) continue;
        bool ready = false;
        try {
            ready = IsReady(state.leaf.promise().wait, clock);
        } catch (const std::exception& error) {
            Log::Write(LogLevel::Error, "Routine on '" + state.host->GetNode().Path() + "' ended by an exception in its wait: " + error.what());
            state.Stop();
        } catch (...) {
            Log::Write(LogLevel::Error, "Routine on '" + state.host->GetNode().Path() + "' ended by an exception in its wait");
            state.Stop();
        }
        if (!ready) continue;
        std::shared_ptr<detail::RoutineState> keep = _routines[i];
        keep->Resume();
    }
    std::erase_if(_routines, [](const std::shared_ptr<detail::RoutineState>& state) { return !state->running; });
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(_routines.begin(), _routines.end(),
                                          [](const std::shared_ptr<detail::RoutineState>& state) { return state->running; }));
}

}  // namespace engine
