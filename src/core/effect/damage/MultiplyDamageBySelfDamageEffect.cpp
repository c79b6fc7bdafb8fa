/*
 * Strikes once when its rune leaves the machine, with a damage that StrikeDamage derives from the
 * rune's base or current damage.
 */
#include "core/effect/damage/MultiplyDamageBySelfDamageEffect.h"

#include "core/effect/DamageEffectUtils.h"
#include "core/rune/BaseRune.h"

using ConfigData::Conf_TriggerType_Enum;

MultiplyDamageBySelfDamageEffect::MultiplyDamageBySelfDamageEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : BaseEffect(effectStruct) {
    CheckConfig(2, {Conf_TriggerType_Enum::DISAPPEAR});
}

void MultiplyDamageBySelfDamageEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR || Rune() == nullptr || Rune()->MergeReplaced()) {
        ExecuteFinish();
        return;
    }
    StartEffectRoutine(StrikeSequence(shared_from_this()));
}

std::int64_t MultiplyDamageBySelfDamageEffect::StrikeDamage() const {
    const BaseRune* owner = Rune();
    if (owner == nullptr) return 0;
    // With base damage 5, current damage 12 and p[1] = 3, mode 1 gives 15 and mode 2 gives 36;
    // other modes give 0.
    switch (Param(0)) {
        case 1: return DamageEffectUtils::SaturatingMultiply(owner->BaseDamage(), Param(1));
        case 2: return DamageEffectUtils::SaturatingMultiply(owner->GetDamage(), Param(1));
        default: return 0;
    }
}

engine::Routine MultiplyDamageBySelfDamageEffect::StrikeSequence(std::shared_ptr<BaseEffect>) {
    // StrikeDamage is evaluated as the call is made, so buff changes during the strike do not
    // alter the hit.
    co_await DamageEffectUtils::Strike(*this, StrikeDamage(), DamageEffectUtils::kAfterStrikeWait);
    ExecuteFinish();
}
