/*
 * Deals one fixed hit from either of two hooks, with the configured trigger deciding which of them
 * may strike. Both start the same coroutine, and a hook that does not strike calls ExecuteFinish
 * at once, so every path reports its end.
 */
#include "core/effect/damage/AddDamageOnFinishLottoEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/rune/BaseRune.h"

using ConfigData::Conf_TriggerType_Enum;

AddDamageOnFinishLottoEffect::AddDamageOnFinishLottoEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(1, {Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, Conf_TriggerType_Enum::DISAPPEAR});
}

void AddDamageOnFinishLottoEffect::OnAfterRoleAttack() {
    if (TriggerType() != Conf_TriggerType_Enum::AFTER_ROLE_ATTACK) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(StrikeSequence(shared_from_this()));
}

void AddDamageOnFinishLottoEffect::OnRemoveFromPlatform() {
    // Merge replacement blocks the strike only for a rune; an owner without a rune passes this
    // test.
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR || (Rune() != nullptr && Rune()->MergeReplaced())) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(StrikeSequence(shared_from_this()));
}

// The unnamed parameter keeps a shared reference in the coroutine frame, so the effect outlives
// the waits.
engine::Routine AddDamageOnFinishLottoEffect::StrikeSequence(std::shared_ptr<BaseEffect>) {
    co_await DamageEffectUtils::Strike(*this, Param(0), kFinalWait);
    ExecuteFinish();
}
