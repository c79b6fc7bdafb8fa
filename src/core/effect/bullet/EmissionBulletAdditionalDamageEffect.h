#pragma once
// EmissionBulletAdditionalDamageEffect (type 987), a gun rune: placed, it is loaded with p[0]
// bullets (BaseRune::EffectNeedBulletNum); after each role attack it fires p[1] plus the rune's
// EmissionBulletAdditional bullets — never more than it has — one every EmissionIntervalTime,
// each a projectile that hurts the monster by p[2] when it arrives and an EmissionBulletEve when
// it leaves. The turn ends once the last projectile has hit. Needs an owning rune.
//
// The guns (GunAbsSpecialEffect) replace the shot's look, sound and pacing. Saved: _intPar =
// [bullets left]. Params: p[0] bullets loaded; p[1] fired per attack; p[2] damage per bullet.

#include "core/effect/BaseEffect.h"

class EmissionBulletAdditionalDamageEffect : public BaseEffect {
public:
    explicit EmissionBulletAdditionalDamageEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAddToPlatform() override;
    void OnAfterRoleAttack() override;
    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;

    // The pause between two shots.
    virtual float EmissionIntervalTime() const { return 0.4f; }
    // The firing step sequence.
    virtual engine::Routine Effect();
    // One projectile; `bulletMoveEnd` runs when it arrives (here the plain projectile, 0.3 s).
    virtual void EmissionOnceAnim(std::function<void()> bulletMoveEnd);

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);
    void OnBulletHit();

    int _fired = 0;
    int _hits = 0;
};
