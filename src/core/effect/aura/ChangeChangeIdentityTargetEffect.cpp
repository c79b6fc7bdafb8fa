/*
 * Supplies the buff that carries a replacement identity, and leaves timing, listening and removal
 * to AuraEffect.
 */
#include "core/effect/aura/ChangeChangeIdentityTargetEffect.h"

#include "core/effect/buff/ChangeChangeIdentityTargetBuff.h"

using ConfigData::Conf_TriggerType_Enum;

ChangeChangeIdentityTargetEffect::ChangeChangeIdentityTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AuraEffect(effectStruct) {
    CheckConfig(4, {Conf_TriggerType_Enum::APPEAR});
}

// The id type is passed before the id, both straight from the configuration.
std::unique_ptr<BaseBuff> ChangeChangeIdentityTargetEffect::MakeBuff(BaseRune& target) { return std::make_unique<ChangeChangeIdentityTargetBuff>(target, this, Param(2), Param(3)); }
