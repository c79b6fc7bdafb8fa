/*
 * Holds the last ranking and the player's own row in one function-local state, which ResetState
 * replaces with an empty one. The default own row is built from PlayerData on each call and not
 * stored, so it follows a later change of name.
 */
#include "services/leaderboard/RankDataCache.h"

#include <utility>

#include "core/archive/PlayerData.h"
#include "engine/core/GlobalState.h"

RankDataCache::State& RankDataCache::Slot() {
    static State state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ResetState);
    return state;
}

// Returns a reference to the stored rows, so SetDataList or ResetState changes what a holder sees
// and invalidates its iterators.
const std::vector<RankData>& RankDataCache::DataList() { return Slot().dataList; }

void RankDataCache::SetDataList(std::vector<RankData> rows) { Slot().dataList = std::move(rows); }

RankData RankDataCache::SelfRankData() {
    if (const std::optional<RankData>& stored = Slot().selfRankData) return *stored;
    const PlayerData& player = PlayerData::Ins();
    RankData row;
    row.rankId = -1;
    row.userId = player.UserId();
    row.name = player.Name().value_or("");
    row.bgNum = 0;
    return row;
}

void RankDataCache::SetSelfRankData(std::optional<RankData> row) { Slot().selfRankData = std::move(row); }

void RankDataCache::ResetState() { Slot() = State{}; }
