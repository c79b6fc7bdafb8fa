/*
 * Pulses an item's view with a tween sequence while the routine itself waits separately, so its
 * duration does not depend on the view.
 */
#include "screens/props/PropsAnimUtils.h"

#include "screens/props/PropsMono.h"
#include "engine/core/Weak.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "framework/common/CoroutineUtils.h"

engine::Routine PropsAnimUtils::EffectTrigger(PropsMono* mono, float time) {
    const engine::Weak<engine::Node> view = mono != nullptr ? engine::Weak<engine::Node>(&mono->GetNode()) : engine::Weak<engine::Node>();
    // Three pulses of two tweens each make six steps: 0.6 seconds gives 0.1 per step, and the wait
    // below lasts 0.7.
    const float step = time / 6;
    if (engine::Node* node = view.Get()) {
        // The pulses run as one sequence of tweens; the wait below covers them.
        const engine::Sequence pulses = engine::Sequence::Create();
        for (int i = 0; i < 3; ++i) {
            pulses.Append(engine::DOScale(*node, kPulseScale, step));
            pulses.Append(engine::DOScale(*node, 1.0f, step));
        }
    }
    co_await CoroutineUtils::WaitForSeconds(time + kEffectTriggerTail);
}
