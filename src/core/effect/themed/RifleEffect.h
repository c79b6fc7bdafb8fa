#pragma once
// RifleSpecialEffect: the rifle (type 987, GunAbsSpecialEffect): a shot every 0.33 s, bullet
// "UI_Rifle", burst "UI_Rifle_Hit", sound 4003 (Rifle).

#include "core/effect/themed/GunAbsEffect.h"

class RifleSpecialEffect final : public GunAbsSpecialEffect {
public:
    explicit RifleSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : GunAbsSpecialEffect(effectStruct) {}

    float EmissionIntervalTime() const override { return 0.33f; }
    const char* BombFx() const override { return "UI_Rifle_Hit"; }
    const char* BulletFx() const override { return "UI_Rifle"; }
    int BulletSoundEffectID() const override { return 4003; }
};
