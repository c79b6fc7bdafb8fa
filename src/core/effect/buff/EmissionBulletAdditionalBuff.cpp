/*
 * Adds its value to the rune's EmissionBulletAdditional during the effect fold, and saves that
 * value as a single int.
 */
#include "core/effect/buff/EmissionBulletAdditionalBuff.h"

#include "engine/core/Saturating.h"

EmissionBulletAdditionalBuff::EmissionBulletAdditionalBuff(BaseRune& rune, BaseEffect* effectSource, int addition)
    : BaseBuff(rune, effectSource), _addition(addition) {}

RuneBuffEffectData EmissionBulletAdditionalBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    // Buffs stack by sum: 1 and then 2 raise the field by 3.
    data.EmissionBulletAdditional = engine::SaturatingAdd(data.EmissionBulletAdditional, _addition);
    return data;
}

void EmissionBulletAdditionalBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_addition);
}

void EmissionBulletAdditionalBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _addition = (*archive._intPar)[0];
}
