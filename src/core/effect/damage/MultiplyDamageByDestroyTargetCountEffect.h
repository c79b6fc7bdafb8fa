#pragma once
// MultiplyDamageByDestroyTargetCountEffect (type 3): the owning rune destroys the runes in its
// range that match its filter, in machine order, at most p[3] of them (0 = no limit), and hurts
// the monster by p[2] per destroyed rune; its own rune counts (and is destroyed) when it lies in
// the range itself. Acts after the role's attack, or when its rune leaves the machine (not when it
// was merge-replaced), as configured. The special variants (missile, water gun, …) replace the
// two animation steps.
//
// Params: p[0], p[1] target filter; p[2] damage per destroyed rune; p[3] most destroyed.

#include "core/effect/BaseEffect.h"

class MultiplyDamageByDestroyTargetCountEffect : public BaseEffect {
public:
    explicit MultiplyDamageByDestroyTargetCountEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAfterRoleAttack() override;
    void OnRemoveFromPlatform() override;

    // The step sequence: destroy, animate, hurt, ExecuteFinish.
    virtual engine::Routine Effect();
    // Played after the removals, before their 0.4 s wait (empty here).
    virtual engine::Routine EffectAnimBeforeDestroyTarget();
    // Played before the hit (the projectile from the owning rune here).
    virtual engine::Routine EffectAnimAfterDestroyTarget();

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);
};
