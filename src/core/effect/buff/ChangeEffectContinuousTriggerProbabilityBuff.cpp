/*
 * Adds its value to the rune's ProbabilityOfContinuousTrigger during the effect fold, and saves
 * that value as a single int.
 */
#include "core/effect/buff/ChangeEffectContinuousTriggerProbabilityBuff.h"

#include "engine/core/Saturating.h"

ChangeEffectContinuousTriggerProbabilityBuff::ChangeEffectContinuousTriggerProbabilityBuff(BaseRune& rune, BaseEffect* effectSource, int addition)
    : BaseBuff(rune, effectSource), _addition(addition) {}

RuneBuffEffectData ChangeEffectContinuousTriggerProbabilityBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    // Buffs add up: 10 and then 15 on a start of 0 give 25. A plain signed + could overflow, which
    // is undefined behaviour.
    data.ProbabilityOfContinuousTrigger = engine::SaturatingAdd(data.ProbabilityOfContinuousTrigger, _addition);
    return data;
}

void ChangeEffectContinuousTriggerProbabilityBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_addition);
}

void ChangeEffectContinuousTriggerProbabilityBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _addition = (*archive._intPar)[0];
}
