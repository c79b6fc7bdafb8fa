#pragma once
// SetLottoRangeOnOnlyOwnedTargetRuneEffect (type 989): while every rune in range of its owner
// passes its filter, spins draw only from the range p[2] (RunePlatform::LottoRange); a rune in
// range that fails it puts the spin range back to ALL. Re-tested whenever a rune is placed,
// replaced or removed (not its own rune); the owner leaving restores ALL. The range is saved with
// the platform; a load only listens again. Configured APPEAR.
// Params: p[0], p[1] filter; p[2] spin range (Conf_EffectRangeType_Enum).

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class SetLottoRangeOnOnlyOwnedTargetRuneEffect final : public BaseEffect {
public:
    explicit SetLottoRangeOnOnlyOwnedTargetRuneEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~SetLottoRangeOnOnlyOwnedTargetRuneEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    void TrySetLottoRange();
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);

    bool _listening = false;
};
