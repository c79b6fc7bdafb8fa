#pragma once
// StartRealTimeDelay: a one-shot delay of real (unscaled) seconds on the game timer, whose end
// runs `fn` unless the handle was stopped first. Returns the handle (the caller may Stop it until
// `fn` has run; forget it then), or null when no Timer object exists — the delay then never ends.

#include <functional>

namespace GameTimer {
class TimeHandle;
}

GameTimer::TimeHandle* StartRealTimeDelay(float seconds, std::function<void()> fn);
