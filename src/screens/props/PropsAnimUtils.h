#pragma once
// PropsAnimUtils: the short animation effects play on an item's view in the item bar when the
// item fires. Returns a step sequence for the caller to start on its host (the effect executor)
// or to co_await inside its own sequence. The view is the item's view in the item bar; when it is
// missing (a headless battle, no screen) the tweens
// are skipped but the wait is kept, so a battle takes the same game time with and without its
// screen.

#include "engine/core/Routine.h"

class PropsMono;

class PropsAnimUtils {
public:
    // Extra wait after the three pulses of EffectTrigger.
    static constexpr float kEffectTriggerTail = 0.1f;
    static constexpr float kPulseScale = 1.1f;

    // Three pulses of the view's scale, 1 → 1.1 over time/6 and back over time/6; the sequence
    // ends time + 0.1 seconds of game time after it started.
    static engine::Routine EffectTrigger(PropsMono* mono, float time = 0.6f);
};
