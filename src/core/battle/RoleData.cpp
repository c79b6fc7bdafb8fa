/*
 * Keeps the character's level, hit points and buff list consistent as it levels up, revives, loads
 * and gains or loses buffs. Changes of level or maximum look up MaxHp first and then go through
 * SetHp, so listeners of OnLossHp find the new maximum in place. Buff hooks may call back into the
 * list, so the removal code looks positions up again after each hook.
 */
#include "core/battle/RoleData.h"

#include <algorithm>

#include "config/ConfRoleLvDataCache.h"
#include "config/ConfigData/Conf_Role.h"
#include "config/TablestoreSingle.h"
#include "config/LanguageMagr.h"
#include "core/archive/ActorArchive.h"
#include "core/effect/buff/BaseRoleBuff.h"
#include "engine/core/Saturating.h"

RoleData::RoleData(int roleId) : _roleId(roleId) {
    _maxHp = ConfRoleLvDataCache::GetMaxHpByRoleLv(_roleId, _lv);
    SetHp(_maxHp);
}

// Defined here because the header only forward-declares BaseRoleBuff, and destroying the
// unique_ptr list needs the full type.
RoleData::~RoleData() = default;

void RoleData::SetHp(std::int64_t value) {
    _hp = std::max<std::int64_t>(value, 0);
    OnLossHp.Invoke();
}

std::string RoleData::RoleName() const {
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Role>::ins();
    // A missing table or row falls back to text id 0.
    const ConfigData::Conf_Role_Struct* row = table ? table->Item(_roleId) : nullptr;
    return LanguageMagr::Id2Text(row ? row->name() : 0);
}

void RoleData::Upgrade() {
    engine::SaturatingIncrement(_lv);
    _maxHp = ConfRoleLvDataCache::GetMaxHpByRoleLv(_roleId, _lv);
    SetHp(_maxHp);
}

void RoleData::Resurrection() {
    _maxHp = ConfRoleLvDataCache::GetMaxHpByRoleLv(_roleId, _lv);
    SetHp(_maxHp);
}

void RoleData::ApplyArchive(const Core::Archive::ActorArchive& archive) {
    // The level comes first because the maximum is looked up from it. With a maximum of 300, a
    // saved 500 loads as 300, and a saved −5 becomes 0 in SetHp.
    _lv = archive._lv;
    _maxHp = ConfRoleLvDataCache::GetMaxHpByRoleLv(_roleId, _lv);
    // In play HP only falls or is refilled to the maximum; a save saying more (damaged, or made
    // before the level table changed) comes back at the maximum rather than being thrown away.
    SetHp(std::min<std::int64_t>(archive._hp, _maxHp));
}

void RoleData::AddBuff(std::unique_ptr<BaseRoleBuff> buff) {
    if (!buff) return;
    // The reference is taken before the move empties `buff`; the list may reallocate, but the buff
    // itself stays where it is. OnAdd runs with the buff already in the list.
    BaseRoleBuff& added = *buff;
    _buffList.push_back(std::move(buff));
    added.OnAdd();
}

void RoleData::AddLoadedBuff(std::unique_ptr<BaseRoleBuff> buff) {
    if (buff) _buffList.push_back(std::move(buff));
}

void RoleData::RemoveBuff(BaseRoleBuff& buff) {
    const auto it = std::find_if(_buffList.begin(), _buffList.end(), [&](const auto& held) { return held.get() == &buff; });
    if (it == _buffList.end()) return;
    buff.OnRemove();
    // OnRemove may have changed the list; find the buff again before dropping it.
    const auto again = std::find_if(_buffList.begin(), _buffList.end(), [&](const auto& held) { return held.get() == &buff; });
    if (again != _buffList.end()) _buffList.erase(again);
}

int RoleData::RemoveBuffsBySource(const BaseEffect& source) {
    int removed = 0;
    for (std::size_t i = _buffList.size(); i-- > 0;) {
        // One buff's OnRemove may take out others. If a list of four shrinks to one while i is 3,
        // positions 2 and 1 are skipped here and 0 is still examined.
        if (i >= _buffList.size()) continue;
        BaseRoleBuff& buff = *_buffList[i];
        if (buff.EffectSource() != &source) continue;
        RemoveBuff(buff);
        // Counts the matches found by this walk, not further buffs that an OnRemove takes out.
        ++removed;
    }
    return removed;
}

void RoleData::Dispose() {
    for (const auto& buff : _buffList) buff->Dispose();
}
