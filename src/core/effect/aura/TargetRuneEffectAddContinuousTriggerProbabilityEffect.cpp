/*
 * Supplies the buff that raises the continuous-trigger chance, while AuraEffect decides when to
 * give it and take it back.
 */
#include "core/effect/aura/TargetRuneEffectAddContinuousTriggerProbabilityEffect.h"

#include "core/effect/buff/ChangeEffectContinuousTriggerProbabilityBuff.h"

using ConfigData::Conf_TriggerType_Enum;

TargetRuneEffectAddContinuousTriggerProbabilityEffect::TargetRuneEffectAddContinuousTriggerProbabilityEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AuraEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

// Each target gets its own buff with the same p[2], however many targets there are.
std::unique_ptr<BaseBuff> TargetRuneEffectAddContinuousTriggerProbabilityEffect::MakeBuff(BaseRune& target) { return std::make_unique<ChangeEffectContinuousTriggerProbabilityBuff>(target, this, Param(2)); }
