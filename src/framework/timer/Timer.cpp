/*
 * Connects the shared handle pool to the runtime's frame loop. Enabling registers one system in
 * the Timer phase that advances the pool, and disabling removes it with the token kept from
 * registration. The static calls forward to that same pool, so handles stay there while no Timer
 * is enabled, but nothing here advances them.
 */
#include "framework/timer/Timer.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace GameTimer {

TimeHandle* Timer::Get() {
    if (Ins() == nullptr) return nullptr;
    return &TimeHandlePool::Ins().Get();
}

void Timer::Recover(TimeHandle& handle) { TimeHandlePool::Ins().Recover(handle); }

bool Timer::Working(const TimeHandle& handle) { return TimeHandlePool::Ins().Working(handle); }

void Timer::ResetState() {
    MonoSingleton<Timer>::ResetState();
    TimeHandlePool::ResetState();
}

void Timer::OnEnable() {
    // Kept so that OnDisable unregisters from the runtime that took the system, not from whichever
    // one is current by then.
    _runtime = engine::Runtime::Current();
    engine::Runtime::SystemSchedule schedule;
    // These lambdas capture nothing and look the pool up on each call, so the registered system
    // holds no pointer to this Timer.
    schedule.framesUntilDue = [](const engine::IdleSteps& steps, int limit) {
        return TimeHandlePool::Ins().PassesUntilDue(steps.deltaTime, steps.unscaledDeltaTime, limit);
    };
    schedule.passIdleFrames = [](const engine::IdleSteps& steps, int frames) {
        TimeHandlePool::Ins().PassIdle(steps.deltaTime, steps.unscaledDeltaTime, frames);
    };
    _passToken = _runtime->AddSystem(engine::FramePhase::Timer, [] {
        // A callback's exception ends this pass (the rest of the handles wait for the next one)
        // but not the frame.
        try {
            TimeHandlePool::Ins().Advance(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        } catch (const std::exception& error) {
            engine::Log::Write(engine::LogLevel::Exception, std::string("Timer callback failed: ") + error.what());
        } catch (...) {
            engine::Log::Write(engine::LogLevel::Exception, "Timer callback failed");
        }
    }, std::move(schedule));
}

void Timer::OnDisable() {
    if (_runtime != nullptr) _runtime->RemoveSystem(_passToken);
    _runtime = nullptr;
    _passToken = 0;
}

}  // namespace GameTimer
