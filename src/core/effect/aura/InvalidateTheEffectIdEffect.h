#pragma once
// InvalidateTheEffectIdEffect (type 981): while its rune is on the machine, switches off the
// effect with configuration id p[0] on every rune that carries it (InvalidateTheEffectIdBuff): an
// appear-time effect that has appeared is undone at once (its DISAPPEAR runs, BaseEffect), and
// later hand-overs skip it. A rune placed later that carries the effect is switched off too. When
// the owning rune leaves, every rune that lost a buff gets its effect back: its IsDisposed is
// cleared and its APPEAR runs again.
//
// An aura (AuraEffect) whose notice handler neither ignores its own rune nor removes anything.
// Params: p[0] the effect id to switch off.

#include "core/effect/aura/AuraEffect.h"

class InvalidateTheEffectIdEffect final : public AuraEffect {
public:
    explicit InvalidateTheEffectIdEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnRemoveFromPlatform() override;

protected:
    std::unique_ptr<BaseBuff> MakeBuff(BaseRune& target) override;
    bool IsInitialTarget(const BaseRune& rune) const override;
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e) override;
};
