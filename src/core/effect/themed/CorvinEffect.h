#pragma once
// CorvinSpecialEffect: the Corvin (type 987, GunAbsSpecialEffect): a shot every 0.1 s, bullet
// "UI_Corvin", burst "UI_Corvin_Hit", sound 4004 (MachineGun).

#include "core/effect/themed/GunAbsEffect.h"

class CorvinSpecialEffect final : public GunAbsSpecialEffect {
public:
    explicit CorvinSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : GunAbsSpecialEffect(effectStruct) {}

    float EmissionIntervalTime() const override { return 0.1f; }
    const char* BombFx() const override { return "UI_Corvin_Hit"; }
    const char* BulletFx() const override { return "UI_Corvin"; }
    int BulletSoundEffectID() const override { return 4004; }
};
