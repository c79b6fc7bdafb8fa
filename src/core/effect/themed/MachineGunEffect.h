#pragma once
// MachineGunSpecialEffect: the machine gun (type 987, GunAbsSpecialEffect): a shot every 0.2 s, bullet
// "UI_Machine", burst "UI_Machine_Hit", sound 4004 (MachineGun).

#include "core/effect/themed/GunAbsEffect.h"

class MachineGunSpecialEffect final : public GunAbsSpecialEffect {
public:
    explicit MachineGunSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : GunAbsSpecialEffect(effectStruct) {}

    float EmissionIntervalTime() const override { return 0.2f; }
    const char* BombFx() const override { return "UI_Machine_Hit"; }
    const char* BulletFx() const override { return "UI_Machine"; }
    int BulletSoundEffectID() const override { return 4004; }
};
