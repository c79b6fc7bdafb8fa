#pragma once
// MultiplyDamageByAbsorbPropsCountEffect (type 976), an item's effect configured for USE: while
// its item is held, every newly obtained item with configuration id p[0] is absorbed (spent at
// once) and counted on the item (Count, shown by the item bar); using the item strikes the monster
// with Count × p[1] and resets the counter.
//
// Listens to ObtainPropsEve with priority −99 (after the battle has listed the new item) from its
// APPEAR (or ApplyArchive) until its item leaves (DISAPPEAR) or Dispose. Saved: _intPar = [Count].

#include "core/effect/BaseEffect.h"

class ObtainPropsEve;

class MultiplyDamageByAbsorbPropsCountEffect final : public BaseEffect {
public:
    static constexpr int kListenerPriority = -99;

    explicit MultiplyDamageByAbsorbPropsCountEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~MultiplyDamageByAbsorbPropsCountEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void OnUsed() override;
    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    void Listen(bool listen);
    void OnObtainProps(const ObtainPropsEve* e);
    void OnProjectileArrived(std::int64_t damage);

    bool _listening = false;
};
