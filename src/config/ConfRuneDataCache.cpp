/*
 * Sorts the Conf_Rune rows into quality lists and a recipe map in one pass on the first query,
 * then answers from them. The three queries share the state that BuiltState fills, and its entries
 * point at rows the table owns. ResetState drops the lists as well, so references from
 * GetRunesByQuality must not be used after it.
 */
#include "config/ConfRuneDataCache.h"

#include <map>
#include <unordered_set>
#include <utility>

#include "config/TablestoreSingle.h"
#include "engine/core/GlobalState.h"

using ConfigData::Conf_Qualitytype_Enum;
using ConfigData::Conf_Rune;
using ConfigData::Conf_Rune_Struct;

namespace {

struct RuneCacheState {
    bool built = false;
    std::map<Conf_Qualitytype_Enum, std::vector<const Conf_Rune_Struct*>> quality2Runes;
    std::map<std::pair<int, int>, const Conf_Rune_Struct*> mergeDic;
    std::unordered_set<int> precursors;
};

RuneCacheState& State() {
    static RuneCacheState state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ConfRuneDataCache::ResetState);
    return state;
}

RuneCacheState& BuiltState() {
    RuneCacheState& state = State();
    if (state.built) return state;
    state.built = true;
    const Conf_Rune* table = ConfigData::TablestoreSingle<Conf_Rune>::ins();
    if (table == nullptr) return state;
    for (const Conf_Rune_Struct& row : table->DataList()) {
        state.quality2Runes[row.quality()].push_back(&row);
        const std::vector<int>& precursors = row.precursorList();
        // The row is already in its quality list here; only the recipe part is skipped for a rune
        // without exactly two precursors.
        if (precursors.size() != 2) continue;
        state.mergeDic.insert_or_assign({precursors[0], precursors[1]}, &row);
        state.precursors.insert(precursors[0]);
        state.precursors.insert(precursors[1]);
    }
    return state;
}

}  // namespace

const std::vector<const Conf_Rune_Struct*>& ConfRuneDataCache::GetRunesByQuality(Conf_Qualitytype_Enum quality) {
    // operator[] adds an empty list for a quality without runes, so there is something to refer
    // to; adding map entries leaves earlier references valid.
    return BuiltState().quality2Runes[quality];
}

const Conf_Rune_Struct* ConfRuneDataCache::Merge(int runeId1, int runeId2) {
    const auto& mergeDic = BuiltState().mergeDic;
    // Recipes are keyed in declared order: for precursors 3 and 7 the key is (3, 7), so Merge(7,
    // 3) misses here and matches on the swapped try.
    if (const auto found = mergeDic.find({runeId1, runeId2}); found != mergeDic.end()) return found->second;
    if (const auto found = mergeDic.find({runeId2, runeId1}); found != mergeDic.end()) return found->second;
    return nullptr;
}

bool ConfRuneDataCache::CanMerge(int runeId) { return BuiltState().precursors.contains(runeId); }

void ConfRuneDataCache::ResetState() { State() = RuneCacheState(); }
