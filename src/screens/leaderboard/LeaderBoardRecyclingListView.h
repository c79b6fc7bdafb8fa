#pragma once
// The leaderboard dialog's list: the recycling list over RankData rows drawn by LeaderBoardItem.
// Registered for templates as "LeaderBoardRecyclingListView" (properties: see RecyclingListView).

#include "services/leaderboard/RankData.h"
#include "widgets/RecyclingListView.h"

class LeaderBoardRecyclingListView final : public RecyclingListView<RankData> {};
