#pragma once
// GunAbsSpecialEffect: the guns, looks of EmissionBulletAdditionalDamageEffect (type 987). Each
// shot is a bullet of BulletFx that flies to the monster in BulletMoveTime (with the gun's sound),
// bursts there as BombFx for BombFxLenght seconds, and deals its damage when it arrives; each gun
// sets its own pause between shots. The rules are the base class's.

#include "core/effect/bullet/EmissionBulletAdditionalDamageEffect.h"

class GunAbsSpecialEffect : public EmissionBulletAdditionalDamageEffect {
public:
    virtual const char* BombFx() const = 0;
    virtual float BombFxLenght() const { return 2.0f; }
    virtual const char* BulletFx() const = 0;
    virtual float BulletMoveTime() const { return 0.3f; }
    // Conf_MusicDetail id played per shot, 0 = none.
    virtual int BulletSoundEffectID() const = 0;

    void EmissionOnceAnim(std::function<void()> bulletMoveEnd) override;

protected:
    explicit GunAbsSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : EmissionBulletAdditionalDamageEffect(effectStruct) {}

private:
    engine::Routine Shot(std::shared_ptr<BaseEffect> keepAlive, std::function<void()> bulletMoveEnd);
};
