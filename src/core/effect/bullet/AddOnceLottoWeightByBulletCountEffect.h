#pragma once
// AddOnceLottoWeightByBulletCountEffect (type 984): every bullet fired on the machine
// (EmissionBulletEve) since the last round begin adds p[2] to the spin weight of the rune kind
// p[0] id type, p[1] id for the coming spin only: the weight goes on at the round begin and comes
// off once that spin has selected its runes (or when the owner leaves). Configured APPEAR.
//
// Saved: _intPar = [bullets counted, bullets whose weight is on]. The second value is kept too,
// because the battle is saved between the round begin and the spin: a resumed battle must still
// take that weight off again.

#include "core/effect/BaseEffect.h"

class AddOnceLottoWeightByBulletCountEffect final : public BaseEffect {
public:
    explicit AddOnceLottoWeightByBulletCountEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~AddOnceLottoWeightByBulletCountEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void OnBeginRoleRound() override;
    void OnLottoRuneFinish() override;
    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

    int BulletCount() const { return _bulletCount; }
    int AddedBulletCount() const { return _addedBulletCount; }

private:
    void Listen(bool listen);
    void OnEmissionBullet();
    void TakeWeightOff();

    int _bulletCount = 0;
    int _addedBulletCount = 0;
    bool _listening = false;
};
