/*
 * Adds its value to the rune's RoundNumReduce during the effect fold, and saves that value as a
 * single int.
 */
#include "core/effect/buff/ChangeEffectRoundCountBuff.h"

#include "engine/core/Saturating.h"

ChangeEffectRoundCountBuff::ChangeEffectRoundCountBuff(BaseRune& rune, BaseEffect* effectSource, int reduce)
    : BaseBuff(rune, effectSource), _reduce(reduce) {}

RuneBuffEffectData ChangeEffectRoundCountBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    // The sum counts rounds to take off, so a larger value means a shorter interval.
    data.RoundNumReduce = engine::SaturatingAdd(data.RoundNumReduce, _reduce);
    return data;
}

void ChangeEffectRoundCountBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_reduce);
}

void ChangeEffectRoundCountBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _reduce = (*archive._intPar)[0];
}
