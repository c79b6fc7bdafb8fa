#pragma once
// AdditionalEmissionBulletEffect (type 985), an item's aura (AuraEffect): every rune on the
// machine that passes its filter fires p[2] more bullets per attack (EmissionBulletAdditionalBuff)
// while the item is held. On a rune it logs "此效果暂时只支持道具" and works anyway.
// Params: p[0], p[1] filter (whole machine); p[2] extra bullets.

#include "core/effect/aura/AuraEffect.h"

class AdditionalEmissionBulletEffect final : public AuraEffect {
public:
    explicit AdditionalEmissionBulletEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAddToPlatform() override;

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    bool IsInitialTarget(const BaseRune& rune) const override { return IDConditionIsSuccess(rune); }
    bool LosesBuffOnLeave(const BaseRune&) const override { return true; }
    bool GetsBuffOnArrive(const BaseRune& rune) const override { return IDConditionIsSuccess(rune); }
};
