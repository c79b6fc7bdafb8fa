/*
 * Indexes the Conf_RoleLv rows by role and level on the first lookup and answers row and hit-point
 * queries from that index. GetMaxHpByRoleLv builds on GetStructByRoleLv, and both reach the shared
 * state through BuiltState, which fills it once. The index holds pointers into the table's own
 * rows, so it must not outlive the table; ResetState empties it and the next lookup builds it
 * again.
 */
#include "config/ConfRoleLvDataCache.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "config/TablestoreSingle.h"
#include "engine/core/GlobalState.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_RoleLv;
using ConfigData::Conf_RoleLv_Struct;

namespace {

struct RoleLvCacheState {
    bool built = false;
    std::unordered_map<int, std::unordered_map<int, const Conf_RoleLv_Struct*>> roleId2Lv2Struct;
    std::unordered_map<int, const Conf_RoleLv_Struct*> roleId2MaxLvStruct;
};

RoleLvCacheState& State() {
    static RoleLvCacheState state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ConfRoleLvDataCache::ResetState);
    return state;
}

RoleLvCacheState& BuiltState() {
    RoleLvCacheState& state = State();
    if (state.built) return state;
    // Set before the table is fetched, so a null table also counts as built: lookups then find no
    // role until ResetState.
    state.built = true;
    const Conf_RoleLv* table = ConfigData::TablestoreSingle<Conf_RoleLv>::ins();
    if (table == nullptr) return state;
    for (const Conf_RoleLv_Struct& row : table->DataList()) {
        auto [maxRow, isNewRole] = state.roleId2MaxLvStruct.try_emplace(row.roleId(), &row);
        // Both maps gain the role in the same pass, so a role found here also has a highest-level
        // row and the at() calls below do not throw.
        auto& levels = state.roleId2Lv2Struct[row.roleId()];
        if (!levels.try_emplace(row.lv(), &row).second) {
            // The rows after a duplicate are not read: the levels of this table cannot be trusted.
            Logger::ErrorFormat("Conf_RoleLv 第{0}行: 角色{1}的等级{2}重复", row.id(), row.roleId(), row.lv());
            return state;
        }
        if (!isNewRole && row.lv() > maxRow->second->lv()) maxRow->second = &row;
    }
    return state;
}

}  // namespace

const Conf_RoleLv_Struct* ConfRoleLvDataCache::GetStructByRoleLv(int roleId, int lv) {
    RoleLvCacheState& state = BuiltState();
    const auto levels = state.roleId2Lv2Struct.find(roleId);
    if (levels == state.roleId2Lv2Struct.end()) return nullptr;
    const auto row = levels->second.find(lv);
    return row != levels->second.end() ? row->second : state.roleId2MaxLvStruct.at(roleId);
}

int ConfRoleLvDataCache::GetMaxHpByRoleLv(int roleId, int lv) {
    const Conf_RoleLv_Struct* row = GetStructByRoleLv(roleId, lv);
    // The fallback row can lie above the request: with levels 1–10, level 0 gets row 10, which is
    // logged and answered with that row's maxHp.
    if (row == nullptr || row->lv() > lv) {
        Logger::ErrorFormat("取不到这个角色({0}),这个等级({1})的数据!", roleId, lv);
        return row == nullptr ? 0 : row->maxHp();
    }
    const Conf_RoleLv_Struct* maxRow = BuiltState().roleId2MaxLvStruct.at(roleId);
    if (row->lv() != maxRow->lv()) return row->maxHp();
    const Conf_RoleLv_Struct* below = GetStructByRoleLv(roleId, row->lv() - 1);
    // With 500 at level 9 and 50 at level 10, level 15 gives 500 + (15 - 10 + 1) * 50 = 800. The
    // 64-bit arithmetic lets the clamp below catch a result outside int.
    const std::int64_t hp = std::int64_t{below->maxHp()} + (std::int64_t{lv} - row->lv() + 1) * row->maxHp();
    return static_cast<int>(std::clamp<std::int64_t>(hp, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ConfRoleLvDataCache::ResetState() { State() = RoleLvCacheState(); }
