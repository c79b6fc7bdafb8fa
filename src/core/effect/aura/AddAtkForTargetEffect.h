#pragma once
// AddAtkForTargetEffect (type 10): an aura (AuraEffect) adding p[2] to the damage of the runes of
// its standard target selection (AddDamageBuff). The initial buffs follow one trigger pulse of the
// owner (rune or item); a buff given on a notice starts a pulse without waiting. One-shot forms:
// configured DISAPPEAR, when its rune leaves (not merge-replaced) each current target gets the
// buff once, after the pulse; configured USE, a tool rune gives it to the rune on the cell it is
// used on (an item's effect in this form logs "这个效果的-(使用时机)-暂时只能符文使用!!!").
// Params: p[0], p[1] filter; p[2] damage added.

#include "core/effect/aura/AuraEffect.h"

class AddAtkForTargetEffect final : public AuraEffect {
public:
    explicit AddAtkForTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void OnUsed() override;

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    void OnBuffGivenOnNotice() override;

private:
    // Pulse before the first buff, one buff to each initial target, listen when `listen`, finish.
    engine::Routine GiveAnimated(std::shared_ptr<BaseEffect> keepAlive, bool listen);
};
