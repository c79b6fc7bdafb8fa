#pragma once
// RankDataCache: the last ranking the server sent, for the whole run — the rows (DataList) and
// the player's own row (SelfRankData). Only a successful ranking answer replaces them
// (RankDataServer::OnResponseList). Static; game thread only.
//
// Without a stored own row (and after storing none) SelfRankData is the default row: place −1,
// the player's id and stored name, pass count 0.

#include <optional>
#include <vector>

#include "services/leaderboard/RankData.h"

class RankDataCache {
public:
    static const std::vector<RankData>& DataList();
    static void SetDataList(std::vector<RankData> rows);

    static RankData SelfRankData();
    static void SetSelfRankData(std::optional<RankData> row);

    // The state of a fresh run (registered with GlobalState).
    static void ResetState();

private:
    struct State {
        std::vector<RankData> dataList;
        std::optional<RankData> selfRankData;
    };
    static State& Slot();
};
