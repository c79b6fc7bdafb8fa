/*
 * Adds its value to the rune's ProbabilityAddition during the effect fold, and saves that value as
 * a single int.
 */
#include "core/effect/buff/ChangeEffectProbabilityBuff.h"

#include "engine/core/Saturating.h"

ChangeEffectProbabilityBuff::ChangeEffectProbabilityBuff(BaseRune& rune, BaseEffect* effectSource, int addition)
    : BaseBuff(rune, effectSource), _addition(addition) {}

RuneBuffEffectData ChangeEffectProbabilityBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    // Several buffs stack by sum, so 20 followed by 5 raises the field by 25.
    data.ProbabilityAddition = engine::SaturatingAdd(data.ProbabilityAddition, _addition);
    return data;
}

void ChangeEffectProbabilityBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_addition);
}

void ChangeEffectProbabilityBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _addition = (*archive._intPar)[0];
}
