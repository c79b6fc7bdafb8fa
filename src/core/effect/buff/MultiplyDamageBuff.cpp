#include "core/effect/buff/MultiplyDamageBuff.h"

MultiplyDamageBuff::MultiplyDamageBuff(BaseRune& rune, BaseEffect* effectSource, int multiplyDamage)
    : BaseBuff(rune, effectSource), _multiplyDamage(multiplyDamage) {}

RuneBuffDamageData MultiplyDamageBuff::HandleDamage(RuneBuffDamageData data) const {
    data.AddMultiplyDamage(_multiplyDamage);
    return data;
}

Core::Archive::BuffArchive MultiplyDamageBuff::CreateArchive() const {
    Core::Archive::BuffArchive archive = BaseBuff::CreateArchive();
    archive._intPar->push_back(_multiplyDamage);
    return archive;
}

void MultiplyDamageBuff::ApplyArchive(const Core::Archive::BuffArchive& archive) {
    if (HasIntPar(archive, 1)) _multiplyDamage = (*archive._intPar)[0];
}
