/*
 * Multiplies the damage of other runes, as a lasting aura or as a single gift when the owner
 * leaves or is used. The lasting form is left wholly to AuraEffect. The single forms give their
 * buffs directly, without a pulse or a wait, and finish at once.
 */
#include "core/effect/aura/MultiplyAtkForTargetEffect.h"

#include "core/effect/buff/MultiplyDamageBuff.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

using ConfigData::Conf_TriggerType_Enum;

MultiplyAtkForTargetEffect::MultiplyAtkForTargetEffect(const ConfigData::Conf_Effect_Struct& effectStruct) : AuraEffect(effectStruct) {
    CheckConfig(3, {Conf_TriggerType_Enum::APPEAR, Conf_TriggerType_Enum::DISAPPEAR, Conf_TriggerType_Enum::USE});
}

void MultiplyAtkForTargetEffect::OnRemoveFromPlatform() {
    if (TriggerType() != Conf_TriggerType_Enum::DISAPPEAR) {
        AuraEffect::OnRemoveFromPlatform();
        return;
    }
    // Nothing listens in this form and no later step takes the buffs back. A rune replaced in a
    // merge gives nothing.
    if (Rune() != nullptr && !Rune()->MergeReplaced()) GiveInitialBuffs();
    ExecuteFinish();
}

void MultiplyAtkForTargetEffect::OnUsed() {
    const RunePlatform* platform = RunePlatform::Current();
    if (TriggerType() == Conf_TriggerType_Enum::USE && Rune() != nullptr && platform != nullptr) {
        // An empty cell, or the tool itself in it, gets no buff, yet the effect still finishes.
        if (BaseRune* occupant = platform->Item(Rune()->Pos()); occupant != nullptr && occupant != Rune()) Give(*occupant);
    }
    ExecuteFinish();
}

std::unique_ptr<BaseBuff> MultiplyAtkForTargetEffect::MakeBuff(BaseRune& target) {
    return std::make_unique<MultiplyDamageBuff>(target, this, Param(2));
}
