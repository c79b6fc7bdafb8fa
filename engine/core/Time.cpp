/*
 * Serves clock reads and time-scale changes by looking up the current Runtime on every call, so no
 * clock state is cached between calls.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

const FrameClock& CurrentClock() {
    // Static because the function returns a reference, which must outlive the call.
    static const FrameClock idle;
    const Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Clock() : idle;
}

}  // namespace

float Time::DeltaTime() { return CurrentClock().deltaTime; }
float Time::UnscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
float Time::TimeScale() { return CurrentClock().timeScale; }
int Time::FrameCount() { return CurrentClock().frameCount; }
double Time::TimeSinceStart() { return CurrentClock().timeSinceStart; }
double Time::UnscaledTimeSinceStart() { return CurrentClock().unscaledTimeSinceStart; }

void Time::SetTimeScale(float scale) {
    // The sign test alone would let NaN through, since NaN < 0 is false; zero passes and pauses
    // game time.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Write(LogLevel::Warning, "Time::SetTimeScale: invalid time scale " + std::to_string(scale));
        return;
    }
    if (Runtime* runtime = Runtime::Current()) runtime->MutableClock().timeScale = scale;
}

}  // namespace engine
