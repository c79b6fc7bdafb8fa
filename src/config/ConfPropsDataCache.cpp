/*
 * Keeps a list of drawable items for each quality, filtered by the open pool ids. Changes to the
 * pool list end in a forced Cache that refills the lists, and GetPropsByQuality builds them on
 * first use.
 */
#include "config/ConfPropsDataCache.h"

#include <algorithm>
#include <map>

#include "config/TablestoreSingle.h"
#include "engine/core/GlobalState.h"

using ConfigData::Conf_Item;
using ConfigData::Conf_Item_Struct;
using ConfigData::Conf_Qualitytype_Enum;

namespace {

struct PropsCacheState {
    bool cached = false;
    std::map<Conf_Qualitytype_Enum, std::vector<const Conf_Item_Struct*>> quality2Props;
    std::vector<int> poolIdList;

    bool IsOpen(int poolID) const { return std::find(poolIdList.begin(), poolIdList.end(), poolID) != poolIdList.end(); }
};

PropsCacheState& State() {
    static PropsCacheState state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ConfPropsDataCache::ResetState);
    return state;
}

}  // namespace

void ConfPropsDataCache::Cache(bool force) {
    PropsCacheState& state = State();
    if (state.cached && !force) return;
    state.cached = true;
    // Empties each vector but keeps it in the map; clearing the map would destroy lists that
    // callers still refer to.
    for (auto& [quality, props] : state.quality2Props) props.clear();
    const Conf_Item* table = ConfigData::TablestoreSingle<Conf_Item>::ins();
    if (table == nullptr) return;
    for (const Conf_Item_Struct& item : table->DataList()) {
        std::vector<const Conf_Item_Struct*>& props = state.quality2Props[item.quality()];
        if (item.poolID() == 0 || state.IsOpen(item.poolID())) props.push_back(&item);
    }
}

void ConfPropsDataCache::InitPool() {
    State().poolIdList.clear();
    Cache(true);
}

void ConfPropsDataCache::OpenPool(int poolID) {
    PropsCacheState& state = State();
    // Keeps an id in the list at most once, so opens are not counted: after two opens of pool 3,
    // one close shuts it.
    if (state.IsOpen(poolID)) return;
    state.poolIdList.push_back(poolID);
    Cache(true);
}

void ConfPropsDataCache::ClosePool(int poolID) {
    PropsCacheState& state = State();
    if (!state.IsOpen(poolID)) return;
    std::erase(state.poolIdList, poolID);
    Cache(true);
}

const std::vector<const Conf_Item_Struct*>& ConfPropsDataCache::GetPropsByQuality(Conf_Qualitytype_Enum quality) {
    Cache(false);
    // A quality without items gets an empty list here, which later rebuilds keep using.
    return State().quality2Props[quality];
}

void ConfPropsDataCache::ResetState() { State() = PropsCacheState(); }
