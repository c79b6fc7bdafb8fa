#include "core/effect/buff/ChangeEffectProbabilityBuff.h"

#include "engine/core/Saturating.h"

ChangeEffectProbabilityBuff::ChangeEffectProbabilityBuff(BaseRune& rune, BaseEffect* effectSource, int addition)
    : BaseBuff(rune, effectSource), _addition(addition) {}

RuneBuffEffectData ChangeEffectProbabilityBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    data.ProbabilityAddition = engine::SaturatingAdd(data.ProbabilityAddition, _addition);
    return data;
}

Core::Archive::BuffArchive ChangeEffectProbabilityBuff::CreateArchive() const {
    Core::Archive::BuffArchive archive = BaseBuff::CreateArchive();
    archive._intPar->push_back(_addition);
    return archive;
}

void ChangeEffectProbabilityBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _addition = (*archive._intPar)[0];
}
