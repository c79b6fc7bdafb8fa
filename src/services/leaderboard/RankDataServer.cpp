/*
 * Sends the ranking query and the score submission, and applies a ranking answer to the game.
 * OnResponseList fills RankDataCache, completes the player's profile where it has gaps and then
 * dispatches the change event. The submission leaves its answer wholly to the caller's callback.
 */
#include "services/leaderboard/RankDataServer.h"

#include <utility>

#include "config/GameConfig.h"
#include "core/archive/PlayerData.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "services/leaderboard/RankDataCache.h"
#include "services/web/WebHelper.h"

void RankDataServer::RequestList() {
    WebHelper* web = WebHelper::Ins();
    // Without a WebHelper nothing is sent, and the cached ranking stays as it is.
    if (!web) return;
    const RequestRankListData body{PlayerData::Ins().UserId()};
    web->Send(MakeRequest(Protocol::kQueryRankPath, Protocol::ToJson(body)), Protocol::ParseResponseRankListData,
              [](ResponseRankListData response) { OnResponseList(response); });
}

void RankDataServer::OnResponseList(const ResponseRankListData& response) {
    if (response.errno_ != 0) {
        Logger::ErrorFormat("请求失败,errno:{0}", response.errno_);
        return;
    }
    PlayerData& player = PlayerData::Ins();
    RankDataCache::SetDataList(response.bgRankList);

    RankData own;
    bool found = false;
    // The own row is found by its place, not by player id; the first row with that place wins.
    for (const RankData& row : response.bgRankList) {
        if (row.rankId != response.ownRankId) continue;
        own = row;
        found = true;
        break;
    }
    if (found) {
        // Only the copy gets the local player id; the row in the cached list keeps the id the
        // server sent.
        own.userId = player.UserId();
    } else {
        own.rankId = response.ownRankId;
        own.userId = player.UserId();
        own.name = response.name.empty() ? player.Name().value_or("") : response.name;
        // A count of 0 from the server gives way to the local best: 0 with a local best of 12
        // shows 12.
        own.bgNum = response.bgNum > 0 ? response.bgNum : player.MaxPassCount();
    }
    RankDataCache::SetSelfRankData(own);

    // The profile is only filled in, never overwritten: a stored name stays, and a local best of
    // 12 is kept even if the server reports 30.
    if ((!player.Name() || player.Name()->empty()) && !response.name.empty()) player.SetName(response.name);
    if (player.MaxPassCount() <= 0) player.SetMaxPassCount(response.bgNum);
    // Dispatched last, so listeners find the new rows, own row and profile values in place.
    Orvel::Event::EventManager::Dispatch<DataRankDataChangedEve>();
}

void RankDataServer::RequestBeatGames(const std::string& name, int32_t passCount, std::function<void(ResponseBeatGamesData)> onAnswer) {
    WebHelper* web = WebHelper::Ins();
    // In this case onAnswer is not called, so a caller can't count on an answer.
    if (!web) return;
    const RequestRankData body{PlayerData::Ins().UserId(), name, passCount};
    web->Send(MakeRequest(Protocol::kBeatGamesPath, Protocol::ToJson(body)), Protocol::ParseSubmitRankResponse, std::move(onAnswer));
}

engine::HttpRequest RankDataServer::MakeRequest(std::string_view path, std::string body) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = GameConfig::Ins().LeaderboardUrl() + std::string(path);
    request.headers.push_back({"Content-Type", std::string(Protocol::kJsonContentType)});
    request.body = std::move(body);
    return request;
}
