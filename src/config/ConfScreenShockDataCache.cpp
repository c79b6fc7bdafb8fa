/*
 * Picks the screen-shake row for a hit from one of two lists, chosen by who dealt the damage. The
 * first GetData call makes BuiltState split the table rows and sort each side by maxNum, and the
 * search relies on that ascending order. The lists hold pointers to the table's rows and stay as
 * they are until ResetState.
 */
#include "config/ConfScreenShockDataCache.h"

#include <algorithm>
#include <vector>

#include "config/TablestoreSingle.h"
#include "engine/core/GlobalState.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_ScreenShock;
using ConfigData::Conf_ScreenShock_Struct;

namespace {

struct ScreenShockCacheState {
    bool built = false;
    std::vector<const Conf_ScreenShock_Struct*> roleIsSourceData;
    std::vector<const Conf_ScreenShock_Struct*> monsterIsSourceData;
};

ScreenShockCacheState& State() {
    static ScreenShockCacheState state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ConfScreenShockDataCache::ResetState);
    return state;
}

ScreenShockCacheState& BuiltState() {
    ScreenShockCacheState& state = State();
    if (state.built) return state;
    state.built = true;
    const Conf_ScreenShock* table = ConfigData::TablestoreSingle<Conf_ScreenShock>::ins();
    if (table == nullptr) return state;
    for (const Conf_ScreenShock_Struct& row : table->DataList())
        (row.damageSource() == 1 ? state.roleIsSourceData : state.monsterIsSourceData).push_back(&row);
    const auto byMaxNum = [](const Conf_ScreenShock_Struct* a, const Conf_ScreenShock_Struct* b) { return a->maxNum() < b->maxNum(); };
    // A stable sort keeps rows with equal maxNum in file order, so the earliest of them is the one
    // GetData finds.
    std::stable_sort(state.roleIsSourceData.begin(), state.roleIsSourceData.end(), byMaxNum);
    std::stable_sort(state.monsterIsSourceData.begin(), state.monsterIsSourceData.end(), byMaxNum);
    return state;
}

}  // namespace

const Conf_ScreenShock_Struct* ConfScreenShockDataCache::GetData(bool sourceIsRole, std::int64_t damage) {
    const ScreenShockCacheState& state = BuiltState();
    const auto& rows = sourceIsRole ? state.roleIsSourceData : state.monsterIsSourceData;
    if (rows.empty()) {
        Logger::Error(sourceIsRole ? "Conf_ScreenShock 没有角色造成伤害(m_damageSource = 1)的震屏数据"
                                   : "Conf_ScreenShock 没有怪物造成伤害的震屏数据");
        return nullptr;
    }
    // The bound is inclusive: with maxNum 100, 500 and 2000, damage 100 takes the first row, 101
    // the second and 9000 falls through to the last.
    for (const Conf_ScreenShock_Struct* row : rows) {
        if (std::int64_t{row->maxNum()} >= damage) return row;
    }
    // The empty case has returned above, so back() has a row to give.
    return rows.back();
}

void ConfScreenShockDataCache::ResetState() { State() = ScreenShockCacheState(); }
