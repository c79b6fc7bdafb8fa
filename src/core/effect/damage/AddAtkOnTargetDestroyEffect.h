#pragma once
// AddAtkOnTargetDestroyEffect (type 2): while its rune is on the machine, every matching rune in
// range that leaves the machine or is replaced gives the owning rune attack: p[2], or the lost
// rune's damage when p[2] is −1 (one AddDamageBuff per lost rune; the buffs stay after the
// effect stops listening). Changes of its own cell do not count.
//
// Listens to AddOrReplaceRuneEve from its APPEAR (or from ApplyArchive after a load) until its
// DISAPPEAR or Dispose. Params: p[0], p[1] filter; p[2] attack per lost rune.

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class AddAtkOnTargetDestroyEffect final : public BaseEffect {
public:
    explicit AddAtkOnTargetDestroyEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~AddAtkOnTargetDestroyEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    bool _listening = false;
};
