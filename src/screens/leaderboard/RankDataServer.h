#pragma once
// RankDataServer: the two leaderboard requests and the wire records they carry. Both are an HTTP
// POST to GameConfig::LeaderboardUrl() + path with "Content-Type: application/json;charset=utf-8"
// and the record as JSON, sent through WebHelper with the input mask:
//   "/tarn/queryRank"  RequestRankListData {deviceId} → ResponseRankListData
//   "/tarn/beatGames"  RequestRankData {deviceId, name, num} → ResponseBeatGamesData
// deviceId is always the player's id (PlayerData::UserId). A failed request is logged by
// WebHelper and answers nothing. (The records live with the screens because answering them reads
// and writes the player's profile, which belongs to the game core.)
//
// C++ reserves `errno`; the records call that member errNo and read and write it as "errno".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/http/HttpRequest.h"
#include "screens/leaderboard/RankData.h"

class RankDataServer {
public:
    static constexpr std::string_view QueryRankPath = "/tarn/queryRank";
    static constexpr std::string_view BeatGamesPath = "/tarn/beatGames";
    static constexpr std::string_view ContentType = "application/json;charset=utf-8";

    // Body of the ranking query.
    struct RequestRankListData {
        std::string deviceId;
    };
    // Body of a record submission.
    struct RequestRankData {
        std::string deviceId;
        std::string name;
        int32_t num = 0;
    };
    // Answer to the ranking query. errno is required; the other members default when absent.
    struct ResponseRankListData {
        int32_t errNo = 0;
        int32_t ownRankId = 0;
        std::string name;
        int32_t bgNum = 0;
        std::vector<RankData> bgRankList;
    };
    // Answer to a submission: its members are read as text; only errno is used ("0" accepted,
    // "101" name taken, "102" name not acceptable).
    struct ResponseBeatGamesData {
        std::string errNo;
    };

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

void to_json(nlohmann::json& json, const RankDataServer::RequestRankListData& record);
void from_json(const nlohmann::json& json, RankDataServer::RequestRankListData& record);
void to_json(nlohmann::json& json, const RankDataServer::RequestRankData& record);
void from_json(const nlohmann::json& json, RankDataServer::RequestRankData& record);
void to_json(nlohmann::json& json, const RankDataServer::ResponseRankListData& record);
void from_json(const nlohmann::json& json, RankDataServer::ResponseRankListData& record);
void to_json(nlohmann::json& json, const RankDataServer::ResponseBeatGamesData& record);
void from_json(const nlohmann::json& json, RankDataServer::ResponseBeatGamesData& record);
