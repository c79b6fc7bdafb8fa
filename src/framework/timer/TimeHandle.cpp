#include "framework/timer/TimeHandle.h"

#include <cmath>
#include <limits>

#include "engine/core/IdleFrames.h"
#include "framework/common/TextFormat.h"
#include "framework/timer/TimeHandlePool.h"

namespace GameTimer {
namespace {

// Truncation toward zero, kept inside int32 (a float can hold values no int can).
int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.0f;  // largest float below 2^31
    if (value >= kMax) return std::numeric_limits<int32_t>::max();
    if (value <= -kMax) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

TimeHandle& TimeHandle::Start(float time) {
    _isFrameTimer = false;
    _time = time;
    _currentTime = time;
    loopCount = 1;
    currentLoopCount = 0;
    useTimeScale = true;
    _pause = false;
    onStart.Invoke(*this);
    state = EHandleState::Run;
    return *this;
}

TimeHandle& TimeHandle::StartByFrame(int32_t frame) {
    Start(static_cast<float>(frame));
    _isFrameTimer = true;
    return *this;
}

void TimeHandle::Stop() { StopInternal(true); }

void TimeHandle::AddTime(float add, bool applyCurrent) {
    if (state == EHandleState::End) return;
    _time += add;
    if (applyCurrent) _currentTime += add;
}

void TimeHandle::AddTimeByFrame(int32_t add, bool applyCurrent) { AddTime(static_cast<float>(add), applyCurrent); }

void TimeHandle::SetPause(bool pause) {
    if (pause == _pause) return;
    _pause = pause;
    onPause.Invoke(*this, pause);
    state = pause ? EHandleState::Pause : EHandleState::Run;
}

std::string TimeHandle::ToHHMMSS(char c) const {
    if (_isFrameTimer) return TextFormat::Format("-{0}-{1}-", c, c);
    int32_t hours = Truncate(_currentTime / 3600);
    int32_t minutes = Truncate(std::fmod(_currentTime / 60, 60.0f));
    int32_t seconds = Truncate(std::fmod(_currentTime, 60.0f));
    return TextFormat::Format("{0}{1}{2}{3}{4}", hours, c, minutes, c, seconds);
}

std::string TimeHandle::ToMMSS(char c) const {
    if (_isFrameTimer) return TextFormat::Format("-{0}-", c);
    int32_t minutes = Truncate(_currentTime / 60);
    int32_t seconds = Truncate(std::fmod(_currentTime, 60.0f));
    return TextFormat::Format("{0}{1}{2}", minutes, c, seconds);
}

void TimeHandle::Advance(float step) {
    if (state == EHandleState::Pause || state == EHandleState::End) return;
    if (_isFrameTimer) {
        onUpdate.Invoke(*this, 1.0f);
        _currentTime -= 1;
        if (_currentTime <= 0) EndLoop();
        return;
    }
    float old = _currentTime;
    _currentTime = old - step;
    onUpdate.Invoke(*this, step);
    // Re-read after each callback: onUpdate may change what is left.
    if (std::trunc(old) != std::trunc(_currentTime)) onSecond.Invoke(*this, Truncate(old));
    if (_currentTime <= 0) EndLoop();
}

int TimeHandle::PassesUntilDue(float step, int limit) const {
    if (state == EHandleState::Pause || state == EHandleState::End) return engine::kNeverDue;
    // Not started yet (or updated every pass): Advance does something in the very next pass.
    if (state != EHandleState::Run || !onUpdate.Empty()) return 1;
    if (_isFrameTimer) {
        return engine::FirstDueFrame(
            _currentTime, limit, [](float& left) { left -= 1; }, [](float left) { return left <= 0; });
    }
    const bool seconds = !onSecond.Empty();
    // Advance's own float arithmetic, pass by pass.
    float left = _currentTime;
    for (int pass = 1; pass < limit; ++pass) {
        const float old = left;
        left = old - step;
        if (left <= 0 || (seconds && std::trunc(old) != std::trunc(left))) return pass;
    }
    return limit;
}

void TimeHandle::PassIdle(float step, int passes) {
    if (state != EHandleState::Run) return;
    if (_isFrameTimer) {
        for (int i = 0; i < passes; ++i) _currentTime -= 1;
        return;
    }
    for (int i = 0; i < passes; ++i) _currentTime = _currentTime - step;
}

void TimeHandle::EndLoop() {
    ++currentLoopCount;
    if (currentLoopCount < loopCount || loopCount < 0) {
        onLoop.Invoke(*this, currentLoopCount);
        _currentTime = _time;  // what the last step overshot is dropped
        return;
    }
    StopInternal(false);
}

void TimeHandle::StopInternal(bool formStop) {
    const uint32_t generation = _generation;
    state = EHandleState::End;
    onEnd.Invoke(*this, formStop);
    // A Stop from inside onEnd has recycled the handle already, and a Get may have handed it to
    // somebody else since: clearing it now would clear the new owner's timer.
    if (_generation != generation) return;
    Dispose();
    _pool.Recover(*this);
}

void TimeHandle::Dispose() {
    onStart.Clear();
    onUpdate.Clear();
    onSecond.Clear();
    onPause.Clear();
    onLoop.Clear();
    onEnd.Clear();
    _pause = false;
    _isFrameTimer = false;
    state = EHandleState::None;
}

void TimeHandle::NextGeneration() {
    // 0 is what an empty TimerRef carries; no hand-out gets it.
    if (++_generation == 0) _generation = 1;
}

}  // namespace GameTimer
