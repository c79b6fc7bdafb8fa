#pragma once
// StartRealTimeDelay: a one-shot delay of real (unscaled) seconds on the game timer, whose end
// runs `fn` unless the handle was stopped first. Returns a ref to the handle (the caller may Stop
// it until `fn` has run, after which it reads as ended), or an empty ref, which reads as ended,
// when no Timer object exists — the delay then never ends.

#include <functional>

#include "framework/timer/TimerRef.h"

GameTimer::TimerRef StartRealTimeDelay(float seconds, std::function<void()> fn);
