#pragma once
// TargetRuneEffectRoundReduceNEffect (type 992): an aura (AuraEffect) that shortens the round
// intervals of the runes in its range that pass its filter (the owning rune too) by p[2] rounds
// (ChangeEffectRoundCountBuff, read by types 5–8); a rune that leaves always loses it. Params:
// p[0], p[1] filter; p[2] rounds taken off.

#include "core/effect/aura/AuraEffect.h"

class TargetRuneEffectRoundReduceNEffect final : public AuraEffect {
public:
    explicit TargetRuneEffectRoundReduceNEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    bool IsInitialTarget(const BaseRune& rune) const override { return IsFilteredInRange(rune); }
    bool LosesBuffOnLeave(const BaseRune&) const override { return true; }
    bool GetsBuffOnArrive(const BaseRune& rune) const override { return IsFilteredInRange(rune); }
};
