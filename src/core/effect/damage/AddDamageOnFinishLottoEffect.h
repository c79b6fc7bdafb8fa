#pragma once
// AddDamageOnFinishLottoEffect (type 14): strikes the monster with a fixed p[0] after the role's
// attack, or when its rune leaves the machine (not when merge-replaced) or its item is spent,
// as configured. Belongs to a rune or an item; the strike flies from the owner's view.
//
// Params: p[0] damage.

#include "core/effect/BaseEffect.h"

class AddDamageOnFinishLottoEffect final : public BaseEffect {
public:
    // Wait after the hit.
    static constexpr float kFinalWait = 1.0f;

    explicit AddDamageOnFinishLottoEffect(const ConfigData::Conf_Effect_Struct& effectStruct);

    void OnAfterRoleAttack() override;
    void OnRemoveFromPlatform() override;

private:
    engine::Routine StrikeSequence(std::shared_ptr<BaseEffect> keepAlive);
};
