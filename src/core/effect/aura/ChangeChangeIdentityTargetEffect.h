#pragma once
// ChangeChangeIdentityTargetEffect (type 983): an aura (AuraEffect) that redirects the identity
// changes of the runes in its range that pass its filter (the owning rune too) to the identity
// p[2] id type, p[3] id (ChangeChangeIdentityTargetBuff, read by type 5); an arriving rune also
// needs to pass the target group. Params: p[0], p[1] filter; p[2], p[3] new identity.

#include "core/effect/aura/AuraEffect.h"

class ChangeChangeIdentityTargetEffect final : public AuraEffect {
public:
    explicit ChangeChangeIdentityTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    bool IsInitialTarget(const BaseRune& rune) const override { return IsFilteredInRange(rune); }
    bool LosesBuffOnLeave(const BaseRune& rune) const override { return IDConditionIsSuccess(rune); }
    bool GetsBuffOnArrive(const BaseRune& rune) const override { return IsStandardTarget(rune); }
};
