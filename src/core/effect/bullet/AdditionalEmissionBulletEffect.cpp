/*
 * Feeds the AuraEffect base with its buff: MakeBuff builds one per target rune, carrying p[2] as
 * the number of extra bullets.
 */
#include "core/effect/bullet/AdditionalEmissionBulletEffect.h"

#include "core/effect/buff/EmissionBulletAdditionalBuff.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_TriggerType_Enum;

AdditionalEmissionBulletEffect::AdditionalEmissionBulletEffect(const ConfigData::Conf_Effect_Struct& effectStruct)
    : AuraEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR});
}

void AdditionalEmissionBulletEffect::OnAddToPlatform() {
    // Only a message: the base call below runs for a rune owner as well.
    if (TriggerType() == Conf_TriggerType_Enum::APPEAR && Rune() != nullptr) Logger::Error("此效果暂时只支持道具");
    AuraEffect::OnAddToPlatform();
}

std::unique_ptr<BaseBuff> AdditionalEmissionBulletEffect::MakeBuff(BaseRune& target) {
    return std::make_unique<EmissionBulletAdditionalBuff>(target, this, Param(2));
}
