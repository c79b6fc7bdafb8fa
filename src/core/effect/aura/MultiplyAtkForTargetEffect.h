#pragma once
// MultiplyAtkForTargetEffect (type 9): an aura (AuraEffect) multiplying the damage of the runes of
// its standard target selection by p[2] (MultiplyDamageBuff). One-shot forms: configured
// DISAPPEAR, when its rune leaves (not merge-replaced) each current target gets the buff once and
// keeps it; configured USE, a tool rune gives it to the rune on the cell it is used on. Both need
// an owning rune. Params: p[0], p[1] filter; p[2] factor.

#include "core/effect/aura/AuraEffect.h"

class MultiplyAtkForTargetEffect final : public AuraEffect {
public:
    explicit MultiplyAtkForTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnRemoveFromPlatform() override;
    void OnUsed() override;

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
};
