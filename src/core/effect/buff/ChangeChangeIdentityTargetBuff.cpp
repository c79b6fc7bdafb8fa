/*
 * Puts an id type and an id into the rune's effect data, and saves both as one pair.
 */
#include "core/effect/buff/ChangeChangeIdentityTargetBuff.h"

ChangeChangeIdentityTargetBuff::ChangeChangeIdentityTargetBuff(BaseRune& rune, BaseEffect* effectSource, int idType,
                                                               int id)
    : BaseBuff(rune, effectSource), _idType(idType), _id(id) {}

RuneBuffEffectData ChangeChangeIdentityTargetBuff::HandleEffectAttribute(RuneBuffEffectData data) const {
    // Both fields are overwritten together, so the type of one buff is never paired with the id of
    // another.
    data.ChangeIdentityTargetIDType = _idType;
    data.ChangeIdentityTargetID = _id;
    return data;
}

void ChangeChangeIdentityTargetBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_idType);
    archive._intPar->push_back(_id);
}

void ChangeChangeIdentityTargetBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    // Both values must be present; a record with only one leaves the old pair untouched.
    if (!HasIntPar(archive, 2)) return;
    _idType = (*archive._intPar)[0];
    _id = (*archive._intPar)[1];
}
