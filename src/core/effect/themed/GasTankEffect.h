#pragma once
// GasTankSpecialEffect: a look of MultiplyDamageByDestroyTargetCountEffect (type 3) — the gas
// tank: after the removals it bursts on its own cell with the bomb sound (nothing waits for it);
// the plain projectile follows. Its rules are the base class's.

#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"

class GasTankSpecialEffect final : public MultiplyDamageByDestroyTargetCountEffect {
public:
    explicit GasTankSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : MultiplyDamageByDestroyTargetCountEffect(effectStruct) {}

    engine::Routine EffectAnimBeforeDestroyTarget() override;
};
