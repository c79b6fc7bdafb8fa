#pragma once
// MultiplyDamageByRoundDestroyRuneCountEffect (type 978), an item's effect configured for
// AFTER_ROLE_ATTACK: counts on its item (Count) every rune that leaves the machine without being
// replaced, and after each role attack strikes the monster with Count × p[0] and resets the count.
//
// Listens to AddOrReplaceRuneEve from its APPEAR (or ApplyArchive) until its DISAPPEAR or
// Dispose. Saved: _intPar = [Count].

#include "core/effect/BaseEffect.h"

class AddOrReplaceRuneEve;

class MultiplyDamageByRoundDestroyRuneCountEffect final : public BaseEffect {
public:
    explicit MultiplyDamageByRoundDestroyRuneCountEffect(const ConfigData::Conf_Effect_Struct& effectStruct);
    ~MultiplyDamageByRoundDestroyRuneCountEffect() override;

    void OnAddToPlatform() override;
    void OnRemoveFromPlatform() override;
    void OnAfterRoleAttack() override;
    void FillArchive(Core::Archive::EffectArchive& archive) const override;
    void ApplyArchive(const Core::Archive::EffectArchive& archive) override;
    void Dispose() override;

private:
    void Listen(bool listen);
    void OnAddOrReplaceRune(const AddOrReplaceRuneEve* e);
    engine::Routine StrikeSequence(std::shared_ptr<BaseEffect> keepAlive);

    bool _listening = false;
};
