/*
 * Answers which monster stands at a position, from the table's rows first and from synthesised
 * records after them. SortedList builds the id-ordered row list once, and the lookups start from
 * it. GetStructByIndex and SetStructByIndex both build a record with Synthesise and keep it
 * through Store; the first draws its template at random, the second is given the template's id.
 * The list and both maps share one static state.
 */
#include "config/ConfMonsterDataCache.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "config/TablestoreSingle.h"
#include "engine/core/GlobalState.h"
#include "engine/random/Random.h"
#include "framework/common/Logger.h"

using ConfigData::Conf_Monster;
using ConfigData::Conf_Monster_Struct;
using ConfigData::TablestoreSingle;

namespace {

struct MonsterCacheState {
    bool listBuilt = false;
    // The rows sorted by id; empty when the table is unusable.
    std::vector<const Conf_Monster_Struct*> list;
    // Synthesised records by position, and the id of the row each was copied from.
    std::unordered_map<int, Conf_Monster_Struct> index2ConfDic;
    // Kept apart because a synthesised record carries curIndex + 1 as its own id, which does not
    // tell the source row.
    std::unordered_map<int, int> index2ConfOriginIdDic;
};

MonsterCacheState& State() {
    static MonsterCacheState state;
    // A local static is initialised once, so ResetState is registered a single time however often
    // State() runs.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ConfMonsterDataCache::ResetState);
    return state;
}

// The sorted rows, or null when the table is missing or too short (logged once).
const std::vector<const Conf_Monster_Struct*>* SortedList() {
    MonsterCacheState& state = State();
    if (!state.listBuilt) {
        // Set before the table is read, so a failed build is not retried and its error not
        // repeated until ResetState.
        state.listBuilt = true;
        const Conf_Monster* table = TablestoreSingle<Conf_Monster>::ins();
        if (table != nullptr) {
            for (const Conf_Monster_Struct& row : table->DataList()) state.list.push_back(&row);
            std::stable_sort(state.list.begin(), state.list.end(),
                             [](const Conf_Monster_Struct* a, const Conf_Monster_Struct* b) { return a->id() < b->id(); });
            // The last row serves as the increment and the one before it as the base, so both must
            // exist.
            if (state.list.size() < 2) {
                Logger::ErrorFormat("Conf_Monster 至少需要2行(最后一行是成长行),现在只有{0}行", state.list.size());
                state.list.clear();
            }
        }
    }
    return state.list.empty() ? nullptr : &state.list;
}

// Sums are formed in 64 bits and held at the int limits: 2,000,000,000 + 10 × 100,000,000 becomes
// 2,147,483,647 instead of overflowing.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The record for position `curIndex` with the presentation of `templateRow`.
Conf_Monster_Struct Synthesise(int curIndex, const Conf_Monster_Struct& templateRow) {
    const Conf_Monster_Struct* maxAttributeStruct = nullptr;
    const Conf_Monster_Struct* additionStruct = nullptr;
    int gap = 0;
    ConfMonsterDataCache::GetMaxAttributeByMonsterIDIndex(curIndex, maxAttributeStruct, additionStruct, gap);
    int atk = 0;
    int hp = 0;
    if (maxAttributeStruct != nullptr) {
        const Conf_Monster_Struct& increment = *SortedList()->back();
        atk = ClampToInt(std::int64_t{maxAttributeStruct->atk()} + std::int64_t{gap} * increment.atk());
        hp = ClampToInt(std::int64_t{maxAttributeStruct->hp()} + std::int64_t{gap} * increment.hp());
    } else if (additionStruct != nullptr) {
        // Reached when the governing row is not the last one, as for a negative position, which
        // takes the first row's stats without growth.
        atk = additionStruct->atk();
        hp = additionStruct->hp();
    }
    return Conf_Monster_Struct(curIndex + 1, atk, hp, templateRow.isBoss(), templateRow.dropProps(), templateRow.name(),
                               templateRow.prefabName(), templateRow.bgm());
}

void Store(int curIndex, Conf_Monster_Struct record, int originId) {
    MonsterCacheState& state = State();
    // Map elements stay in place when others are added, so pointers handed out by GetStructByIndex
    // remain valid; replacing a position's record changes what they show.
    state.index2ConfDic.insert_or_assign(curIndex, std::move(record));
    state.index2ConfOriginIdDic.insert_or_assign(curIndex, originId);
}

// Positions 0 … N−2 are the configured rows themselves.
bool IsConfiguredPosition(int curIndex, int id, int rowCount) { return id == curIndex + 1 && id != rowCount; }

}  // namespace

int ConfMonsterDataCache::GetIDByIndex(int curIndex) {
    const auto* list = SortedList();
    if (list == nullptr) return 0;
    if (curIndex < 0) return list->front()->id();
    if (curIndex < static_cast<int>(list->size())) return (*list)[static_cast<size_t>(curIndex)]->id();
    return list->back()->id();
}

bool ConfMonsterDataCache::IDIndexIsOutMaxID(int idIndex) {
    const auto* list = SortedList();
    return list != nullptr && idIndex >= static_cast<int>(list->size());
}

void ConfMonsterDataCache::GetMaxAttributeByMonsterIDIndex(int idIndex, const Conf_Monster_Struct*& maxAttributeStruct,
                                                          const Conf_Monster_Struct*& additionStruct, int& gap) {
    maxAttributeStruct = nullptr;
    additionStruct = nullptr;
    gap = 0;
    const auto* list = SortedList();
    if (list == nullptr) return;
    const int id = GetIDByIndex(idIndex);
    additionStruct = TablestoreSingle<Conf_Monster>::ins()->Item(id);
    if (id == list->back()->id()) {
        maxAttributeStruct = (*list)[list->size() - 2];
        // With ten rows the last id is 10: position 9 gives 9 + 2 − 10 = 1 and position 12 gives
        // 4, so four increments are added to row 9.
        gap = idIndex + 2 - id;
    }
}

const Conf_Monster_Struct* ConfMonsterDataCache::GetStructByIndex(int curIndex, int& confOriginId) {
    confOriginId = 0;
    const auto* list = SortedList();
    if (list == nullptr) return nullptr;
    const int rowCount = static_cast<int>(list->size());
    const int id = GetIDByIndex(curIndex);
    // With ten rows, positions 0 to 8 pass. Position 9 has id 10, the increment row, and is
    // synthesised like those after it.
    if (IsConfiguredPosition(curIndex, id, rowCount)) {
        confOriginId = id;
        return TablestoreSingle<Conf_Monster>::ins()->Item(id);
    }

    MonsterCacheState& state = State();
    // Looking here before drawing keeps a position's monster the same on later calls, including
    // one put there by SetStructByIndex.
    if (const auto cached = state.index2ConfDic.find(curIndex); cached != state.index2ConfDic.end()) {
        confOriginId = state.index2ConfOriginIdDic[curIndex];
        return &cached->second;
    }

    // The remainder takes the dividend's sign (C++ and the data's design agree): −1 % 4 = −1.
    const bool bossTurn = (curIndex - rowCount) % 4 == 3;
    // With ten rows, positions 13, 17 and 21 draw a boss, since 3, 7 and 11 leave remainder 3;
    // position 9 gives −1 and draws a non-boss.
    std::vector<const Conf_Monster_Struct*> candidates;
    for (const Conf_Monster_Struct* row : *list) {
        if (bossTurn ? row->isBoss() : (!row->isBoss() && row->id() != rowCount)) candidates.push_back(row);
    }
    if (candidates.empty()) {
        Logger::ErrorFormat(bossTurn ? "Conf_Monster 没有Boss行,无法生成第{0}个怪物" : "Conf_Monster 没有非Boss行,无法生成第{0}个怪物",
                            curIndex);
        // Nothing is cached and confOriginId stays 0, so the next call for this position tries
        // again.
        return nullptr;
    }
    // The index must stay below candidates.size(), so this relies on Range excluding its upper
    // bound.
    const Conf_Monster_Struct& templateRow = *candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    Store(curIndex, Synthesise(curIndex, templateRow), templateRow.id());
    confOriginId = templateRow.id();
    return &state.index2ConfDic.at(curIndex);
}

void ConfMonsterDataCache::SetStructByIndex(int curIndex, int confId) {
    const auto* list = SortedList();
    if (list == nullptr) return;
    if (IsConfiguredPosition(curIndex, GetIDByIndex(curIndex), static_cast<int>(list->size()))) return;
    const Conf_Monster_Struct* templateRow = TablestoreSingle<Conf_Monster>::ins()->Item(confId);
    if (templateRow == nullptr) {
        Logger::ErrorFormat("Conf_Monster 没有id为{0}的行,无法恢复第{1}个怪物", confId, curIndex);
        return;
    }
    // Stats are worked out again from the position, so the template id is all a caller has to
    // save.
    Store(curIndex, Synthesise(curIndex, *templateRow), confId);
}

// Destroys the synthesised records, so pointers to them must not be used afterwards.
void ConfMonsterDataCache::ResetState() { State() = MonsterCacheState(); }
