/*
 * Checks its configuration when built, then makes one ChangeEffectRoundCountBuff for each rune
 * passed to MakeBuff.
 */
#include "core/effect/aura/TargetRuneEffectRoundReduceNEffect.h"

#include "core/effect/buff/ChangeEffectRoundCountBuff.h"

using ConfigData::Conf_TriggerType_Enum;

TargetRuneEffectRoundReduceNEffect::TargetRuneEffectRoundReduceNEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AuraEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

// The third parameter is handed over unchanged, so a value of 2 adds 2 to the rune's
// RoundNumReduce.
std::unique_ptr<BaseBuff> TargetRuneEffectRoundReduceNEffect::MakeBuff(BaseRune& target) { return std::make_unique<ChangeEffectRoundCountBuff>(target, this, Param(2)); }
