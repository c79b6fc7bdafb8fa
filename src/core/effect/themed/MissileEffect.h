#pragma once
// MissileSpecialEffect: a look of MultiplyDamageByDestroyTargetCountEffect (type 3) — the missile:
// it flies to the monster in 0.5 s and explodes there with the bomb sound, in place of the plain
// projectile before the hit. Its rules are the base class's.

#include "core/effect/damage/MultiplyDamageByDestroyTargetCountEffect.h"

class MissileSpecialEffect final : public MultiplyDamageByDestroyTargetCountEffect {
public:
    explicit MissileSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : MultiplyDamageByDestroyTargetCountEffect(effectStruct) {}

    engine::Routine EffectAnimAfterDestroyTarget() override;
};
