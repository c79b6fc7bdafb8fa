/*
 * Keeps the randomizer's weight additions, opened item pools and filter switches in one
 * process-wide record reached through State(). A weight change for a group first collects the
 * matching rune ids from the rune table and then changes each id separately, so the stored data
 * knows only single runes. Opening or closing a pool goes to ConfPropsDataCache as well as to the
 * list here, and the two have to stay in step. ApplyArchive merges into the weights already
 * present, so old entries survive unless InitData ran first.
 */
#include "core/rune/GameRandomizerData.h"

#include <algorithm>

#include "config/ConfPropsDataCache.h"
#include "engine/core/GlobalState.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/TablestoreSingle.h"
#include "framework/common/Logger.h"

namespace {

using ConfigData::Conf_Rune_Struct;
using ConfigData::Conf_TargetIDType_Enum;

// Whether a rune record belongs to the group an id type + id names.
bool InGroup(const Conf_Rune_Struct& row, Conf_TargetIDType_Enum idType, int id) {
    switch (idType) {
        case Conf_TargetIDType_Enum::ATTRIBUTE:
            return static_cast<int>(row.type()) == id;
        case Conf_TargetIDType_Enum::COLOR:
            return static_cast<int>(row.color()) == id;
        case Conf_TargetIDType_Enum::HIDE_TYPE:
            return row.hideType() == id;
        case Conf_TargetIDType_Enum::QUALITY:
            return static_cast<int>(row.quality()) == id;
        case Conf_TargetIDType_Enum::RUNE:
        case Conf_TargetIDType_Enum::FORM_PLATFORM:
            break;
    }
    return false;
}

}  // namespace

namespace {

struct RandomizerState {
    bool onlyRandomHasEffectRune = false;
    bool cantRandomCanUsedRune = false;
    bool cantRandomCanMergeRune = false;
    // Each rune id has at most one pair, because every writer searches before it appends; a vector
    // rather than a map keeps the order in which entries were made.
    std::vector<std::pair<int, int>> runeWeightAdditionDic;
    std::vector<int> openingPools;
};

// The first call builds the record and registers ResetState with GlobalState; the static bool
// makes that happen once, however often State() is called.
RandomizerState& State() {
    static RandomizerState state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&GameRandomizerData::ResetState);
    return state;
}

}  // namespace

bool GameRandomizerData::OnlyRandomHasEffectRune() { return State().onlyRandomHasEffectRune; }
void GameRandomizerData::SetOnlyRandomHasEffectRune(bool on) { State().onlyRandomHasEffectRune = on; }
bool GameRandomizerData::CantRandomCanUsedRune() { return State().cantRandomCanUsedRune; }
void GameRandomizerData::SetCantRandomCanUsedRune(bool on) { State().cantRandomCanUsedRune = on; }
bool GameRandomizerData::CantRandomCanMergeRune() { return State().cantRandomCanMergeRune; }
void GameRandomizerData::SetCantRandomCanMergeRune(bool on) { State().cantRandomCanMergeRune = on; }
// A live reference, not a copy: AddToRune, ReduceRune and InitData change the same vector, so a
// loop over it must not call them.
const std::vector<std::pair<int, int>>& GameRandomizerData::RuneWeightAdditionDic() { return State().runeWeightAdditionDic; }
const std::vector<int>& GameRandomizerData::OpeningPools() { return State().openingPools; }

int GameRandomizerData::RuneWeightAdditionOf(int runeId) {
    for (const auto& [id, addition] : State().runeWeightAdditionDic) {
        if (id == runeId) return addition;
    }
    return 0;
}

// RUNE takes the id as it is, without looking it up in the table, while the group types scan every
// record. A null table or a group without members still returns true with nothing added, so the
// callers then change nothing.
bool GameRandomizerData::TargetRuneIds(Conf_TargetIDType_Enum idType, int id, std::vector<int>& runeIds) {
    switch (idType) {
        case Conf_TargetIDType_Enum::RUNE:
            runeIds.push_back(id);
            return true;
        case Conf_TargetIDType_Enum::ATTRIBUTE:
        case Conf_TargetIDType_Enum::COLOR:
        case Conf_TargetIDType_Enum::HIDE_TYPE:
        case Conf_TargetIDType_Enum::QUALITY:
            if (const auto* runes = ConfigData::TablestoreSingle<ConfigData::Conf_Rune>::ins()) {
                for (const Conf_Rune_Struct& row : runes->DataList()) {
                    if (InGroup(row, idType, id)) runeIds.push_back(row.id());
                }
            }
            return true;
        case Conf_TargetIDType_Enum::FORM_PLATFORM:
            break;
    }
    Logger::ErrorFormat("参数超出范围: idType = {0}", static_cast<int>(idType));
    return false;
}

// A known rune keeps its place in the order: with (7, 3), (9, 3) stored, adding 2 to rune 7 gives
// (7, 5), (9, 3).
void GameRandomizerData::AddToRune(int runeId, int addition) {
    for (auto& entry : State().runeWeightAdditionDic) {
        if (entry.first == runeId) {
            entry.second += addition;
            return;
        }
    }
    State().runeWeightAdditionDic.emplace_back(runeId, addition);
}

void GameRandomizerData::ReduceRune(int runeId, int reduce) {
    const auto found = std::find_if(State().runeWeightAdditionDic.begin(), State().runeWeightAdditionDic.end(),
                                    [runeId](const auto& entry) { return entry.first == runeId; });
    if (found == State().runeWeightAdditionDic.end()) {
        // A rune without entry goes below its configured weight.
        State().runeWeightAdditionDic.emplace_back(runeId, -reduce);
        return;
    }
    found->second -= reduce;
    if (found->second <= 0) State().runeWeightAdditionDic.erase(found);
}

void GameRandomizerData::RuneWeightAddition(Conf_TargetIDType_Enum idType, int id, int addition) {
    if (idType == Conf_TargetIDType_Enum::FORM_PLATFORM) {
        Logger::Error("增加权重不能配置符文平台ID类型");
        return;
    }
    if (id == 0) {
        Logger::Error("全部都增加权重,没有意义!");
        return;
    }
    std::vector<int> runeIds;
    if (!TargetRuneIds(idType, id, runeIds)) return;
    // With no entries yet, adding 3 to a colour shared by runes 7 and 9 stores (7, 3) and (9, 3);
    // repeating it makes both 6.
    for (const int runeId : runeIds) AddToRune(runeId, addition);
}

void GameRandomizerData::RuneWeightReduce(Conf_TargetIDType_Enum idType, int id, int reduce) {
    if (idType == Conf_TargetIDType_Enum::FORM_PLATFORM) {
        Logger::Error("减少权重不能配置符文平台ID类型");
        return;
    }
    if (id == 0) {
        Logger::Error("全部都减少权重,没有意义!");
        return;
    }
    std::vector<int> runeIds;
    if (!TargetRuneIds(idType, id, runeIds)) return;
    // Runes of one group can end up differently: with (7, 3) stored and nothing for 9, a reduction
    // of 2 leaves (7, 1) and (9, -2).
    for (const int runeId : runeIds) ReduceRune(runeId, reduce);
}

void GameRandomizerData::OpenPropsPool(int poolId) {
    ConfPropsDataCache::OpenPool(poolId);
    State().openingPools.push_back(poolId);
}

void GameRandomizerData::ClosePropsPool(int poolId) {
    ConfPropsDataCache::ClosePool(poolId);
    std::erase(State().openingPools, poolId);
}

void GameRandomizerData::InitData() {
    ConfPropsDataCache::InitPool();
    State().runeWeightAdditionDic.clear();
    State().openingPools.clear();
}

Core::Archive::RandomizerDataArchive GameRandomizerData::CreateArchive() {
    Core::Archive::RandomizerDataArchive archive;
    archive._runeWeightAdditionDic = State().runeWeightAdditionDic;
    archive._openingPools = State().openingPools;
    return archive;
}

void GameRandomizerData::ApplyArchive(const Core::Archive::RandomizerDataArchive& archive) {
    // Saved additions replace rather than add: a stored 3 and a saved 5 give 5. Runes absent from
    // the archive keep their entry.
    for (const auto& saved : archive._runeWeightAdditionDic) {
        const int runeId = saved.first;
        const int addition = saved.second;
        const auto found = std::find_if(State().runeWeightAdditionDic.begin(), State().runeWeightAdditionDic.end(),
                                        [runeId](const auto& entry) { return entry.first == runeId; });
        if (found != State().runeWeightAdditionDic.end()) {
            found->second = addition;
        } else {
            State().runeWeightAdditionDic.emplace_back(runeId, addition);
        }
    }
    State().openingPools = archive._openingPools;
    // Calls the cache directly, because OpenPropsPool would push each id into the very list being
    // walked, repeating the records and invalidating the loop.
    for (const int poolId : State().openingPools) ConfPropsDataCache::OpenPool(poolId);
}

void GameRandomizerData::ResetState() { State() = RandomizerState(); }
