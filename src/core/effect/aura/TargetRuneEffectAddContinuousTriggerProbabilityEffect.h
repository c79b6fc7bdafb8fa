#pragma once
// TargetRuneEffectAddContinuousTriggerProbabilityEffect (type 991): an aura (AuraEffect) that
// raises the continuous-trigger chance of the runes in its range that pass its filter (the owning
// rune too) by p[2] (ChangeEffectContinuousTriggerProbabilityBuff, read by type 996); a rune that
// leaves always loses it. Params: p[0], p[1] filter; p[2] percent added.

#include "core/effect/aura/AuraEffect.h"

class TargetRuneEffectAddContinuousTriggerProbabilityEffect final : public AuraEffect {
public:
    explicit TargetRuneEffectAddContinuousTriggerProbabilityEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    bool IsInitialTarget(const BaseRune& rune) const override { return IsFilteredInRange(rune); }
    bool LosesBuffOnLeave(const BaseRune&) const override { return true; }
    bool GetsBuffOnArrive(const BaseRune& rune) const override { return IsFilteredInRange(rune); }
};
