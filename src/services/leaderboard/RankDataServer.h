#pragma once
// RankDataServer: the two leaderboard requests. Both are an HTTP POST to
// GameConfig::LeaderboardUrl() + path with "Content-Type: application/json;charset=utf-8" and the
// record as JSON, sent through WebHelper with the input mask:
//   "/tarn/queryRank"  RequestRankListData {deviceId} → ResponseRankListData
//   "/tarn/beatGames"  RequestRankData {deviceId, name, num} → ResponseBeatGamesData
// The records are the shared wire records of protocol/LeaderboardWire.h, written and read by the
// protocol's own functions; an answer that breaks their rules is refused by WebHelper (logged, no
// callback). deviceId is always the player's id (PlayerData::UserId).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/http/HttpRequest.h"
#include "protocol/LeaderboardWire.h"

class RankDataServer {
public:
    using RequestRankListData = Protocol::QueryRankRequest;
    using RequestRankData = Protocol::RequestRankData;
    using ResponseRankListData = Protocol::ResponseRankListData;
    // Only its errno ("0" accepted, "101" name taken, "102" name not acceptable) is used.
    using ResponseBeatGamesData = Protocol::SubmitRankResponse;

    // Sends the ranking query; OnResponseList handles the answer.
    static void RequestList();
    // Stores a successful answer in RankDataCache (and the name and best the profile lacks), then
    // dispatches DataRankDataChangedEve; an errno other than 0 logs "请求失败,errno:{0}" only.
    static void OnResponseList(const ResponseRankListData& response);

    // Submits `name` with `passCount` for the player; `onAnswer` gets the server's answer.
    static void RequestBeatGames(const std::string& name, int32_t passCount, std::function<void(ResponseBeatGamesData)> onAnswer);

    // The POST of `body` to the configured base address + `path`.
    static engine::HttpRequest MakeRequest(std::string_view path, std::string body);
};
