/*
 * Passes an int factor into the rune's damage fold and through the save.
 */
#include "core/effect/buff/MultiplyDamageBuff.h"

MultiplyDamageBuff::MultiplyDamageBuff(BaseRune& rune, BaseEffect* effectSource, int multiplyDamage)
    : BaseBuff(rune, effectSource), _multiplyDamage(multiplyDamage) {}

RuneBuffDamageData MultiplyDamageBuff::HandleDamage(RuneBuffDamageData data) const {
    data.AddMultiplyDamage(_multiplyDamage);
    return data;
}

void MultiplyDamageBuff::FillArchive(Core::Archive::BuffArchive& archive) const {
    BaseBuff::FillArchive(archive);
    archive._intPar->push_back(_multiplyDamage);
}

void MultiplyDamageBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    // A buff made by BuffFactory starts with factor 0 and keeps it if the record holds no int.
    if (HasIntPar(archive, 1)) _multiplyDamage = (*archive._intPar)[0];
}
