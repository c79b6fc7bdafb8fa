#pragma once
// PistolSpecialEffect: the pistol (type 987, GunAbsSpecialEffect): a shot every 0.1 s, bullet
// "UI_Pistol", burst "UI_Pistol_Hit", sound 4002 (Pistol).

#include "core/effect/themed/GunAbsEffect.h"

class PistolSpecialEffect final : public GunAbsSpecialEffect {
public:
    explicit PistolSpecialEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : GunAbsSpecialEffect(effectStruct) {}

    float EmissionIntervalTime() const override { return 0.1f; }
    const char* BombFx() const override { return "UI_Pistol_Hit"; }
    const char* BulletFx() const override { return "UI_Pistol"; }
    int BulletSoundEffectID() const override { return 4002; }
};
