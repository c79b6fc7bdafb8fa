#pragma once
// TargetRuneEffectProbabilityAddEffect (type 977): an aura (AuraEffect) that raises the trigger
// probability of every rune on the machine that passes its filter (anywhere on the machine, its
// own rune included) by p[2] (ChangeEffectProbabilityBuff); a rune that leaves always loses it.
// Params: p[0], p[1] filter; p[2] percent added.

#include "core/effect/aura/AuraEffect.h"

class TargetRuneEffectProbabilityAddEffect final : public AuraEffect {
public:
    explicit TargetRuneEffectProbabilityAddEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    bool IsInitialTarget(const BaseRune& rune) const override { return IDConditionIsSuccess(rune); }
    bool LosesBuffOnLeave(const BaseRune&) const override { return true; }
    bool GetsBuffOnArrive(const BaseRune& rune) const override { return IDConditionIsSuccess(rune); }
};
