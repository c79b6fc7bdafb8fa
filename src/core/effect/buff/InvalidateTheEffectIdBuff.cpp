/*
 * Adds one effect id to the rune's invalidation list during the effect fold.
 */
#include "core/effect/buff/InvalidateTheEffectIdBuff.h"

InvalidateTheEffectIdBuff::InvalidateTheEffectIdBuff(BaseRune& rune, BaseEffect* effectSource, int effectId)
    : BaseBuff(rune, effectSource), _effectId(effectId) {}

RuneBuffEffectData InvalidateTheEffectIdBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    // Duplicates are kept: two buffs with the same id give two entries, so the id stays listed
    // when one buff goes.
    data.InvalidateTheEffectIdList.push_back(_effectId);
    return data;
}

void InvalidateTheEffectIdBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_effectId);
}

void InvalidateTheEffectIdBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _effectId = (*archive._intPar)[0];
}
