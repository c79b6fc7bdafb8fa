#pragma once
// ChangeIdentityOnDestroyTargetCountReachNEffect (type 995): at each round begin the owning rune
// destroys the first rune in its range that passes its filter (at most one per round) and counts
// it; once p[2] runes have been destroyed it transforms itself into a new rune of the identity
// p[3] id type, p[4] id (RuneIdentityChange). Needs an owning rune.
// Saved: _intPar = [_count]. Params: p[0], p[1] filter; p[2] runes needed; p[3], p[4] identity.

#include "core/effect/BaseEffect.h"

class ChangeIdentityOnDestroyTargetCountReachNEffect final : public BaseEffect {
public:
    explicit ChangeIdentityOnDestroyTargetCountReachNEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnBeginRoleRound() override;
    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;

    int Count() const { return _count; }

private:
    engine::Routine Run(std::shared_ptr<BaseEffect> keepAlive);

    int _count = 0;
};
