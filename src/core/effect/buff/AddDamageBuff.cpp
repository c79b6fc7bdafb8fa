/*
 * Carries a 64-bit amount into the rune's damage fold and through the save.
 */
#include "core/effect/buff/AddDamageBuff.h"

AddDamageBuff::AddDamageBuff(BaseRune& rune, BaseEffect* effectSource, std::int64_t addDamage)
    : BaseBuff(rune, effectSource), _addDamage(addDamage) {}

RuneBuffDamageData AddDamageBuff::HandleDamage(RuneBuffDamageData data) const {
    data.AddAdditionDamage(_addDamage);
    return data;
}

void AddDamageBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    // The base call has just emptied the list, so the amount lands at index 0, where ApplyArchive
    // reads it.
    archive._longPar->push_back(_addDamage);
}

void AddDamageBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasLongPar(archive, 1)) _addDamage = (*archive._longPar)[0];
}
