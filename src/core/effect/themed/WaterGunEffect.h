#pragma once
// WaterGunSpecialEffect: a look of MultiplyDamageByDestroyTargetCountEffect (type 3) — the water
// gun: a water jet (with its sound) flies to the monster in 0.5 s and splashes there, in place of
// the plain projectile before the hit. Its rules are the base class's.

#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"

class WaterGunSpecialEffect final : public MultiplyDamageByDestroyTargetCountEffect {
public:
    explicit WaterGunSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : MultiplyDamageByDestroyTargetCountEffect(effectStruct) {}

    engine::Routine EffectAnimAfterDestroyTarget() override;
};
