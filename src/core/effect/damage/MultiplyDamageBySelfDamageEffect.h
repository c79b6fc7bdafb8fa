#pragma once
// MultiplyDamageBySelfDamageEffect (type 13): when its rune leaves the machine (not when it was
// merge-replaced) it strikes the monster with a multiple of the rune's own damage: the base
// damage (p[0] = 1) or the current damage after buffs (p[0] = 2), times p[1]. The hit is made
// also when that comes to 0.
//
// Params: p[0] which damage (1 base, 2 current, else none); p[1] factor.

#include "core/effect/BaseEffect.h"

class MultiplyDamageBySelfDamageEffect final : public BaseEffect {
public:
    explicit MultiplyDamageBySelfDamageEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnRemoveFromPlatform() override;

    // The damage the strike deals now.
    std::int64_t StrikeDamage() const;

private:
    engine::Routine StrikeSequence(std::shared_ptr<BaseEffect> keepAlive);
};
