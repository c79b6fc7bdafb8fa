/*
 * Checks its configuration when built, then makes one ChangeEffectProbabilityBuff for each rune
 * passed to MakeBuff.
 */
#include "core/effect/aura/TargetRuneEffectProbabilityAddEffect.h"

#include "core/effect/buff/ChangeEffectProbabilityBuff.h"

using ConfigData::Conf_TriggerType_Enum;

TargetRuneEffectProbabilityAddEffect::TargetRuneEffectProbabilityAddEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AuraEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

// Passing `this` as the source is what lets a removal by source find this aura's buffs again.
std::unique_ptr<BaseBuff> TargetRuneEffectProbabilityAddEffect::MakeBuff(BaseRune& target) { return std::make_unique<ChangeEffectProbabilityBuff>(target, this, Param(2)); }
