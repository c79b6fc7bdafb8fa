#pragma once
// AtomicBombSpecialEffect: a look of MultiplyDamageByDestroyTargetCountEffect (type 3) — the
// atomic bomb: after the removals it bursts over the whole machine with the bomb sound (nothing
// waits for it); the plain projectile follows. Its rules are the base class's.

#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"

class AtomicBombSpecialEffect final : public MultiplyDamageByDestroyTargetCountEffect {
public:
    explicit AtomicBombSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : MultiplyDamageByDestroyTargetCountEffect(effectStruct) {}

    engine::Routine EffectAnimBeforeDestroyTarget() override;
};
