/*
 * Asks the server for the ranking, turns the answer into the cached list plus the player's own
 * row, and submits a new record under a chosen name. Both requests serialize a record, wrap it in
 * the same POST and hand it to WebHelper, which delivers a typed answer. The ranking answer goes
 * through OnResponseList, which updates the cache and the profile before it tells listeners; the
 * submission answer goes straight to the caller. The class holds no state of its own.
 */
#include "screens/leaderboard/RankDataServer.h"

#include <utility>

#include "config/GameConfig.h"
#include "core/archive/PlayerData.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "screens/leaderboard/RankDataCache.h"
#include "services/web/WebHelper.h"

void RankDataServer::RequestList() {
    WebHelper* web = WebHelper::Ins();
    // Without a WebHelper nothing is sent and no event follows, so the cache keeps what it had.
    if (!web) return;
    const RequestRankListData body{PlayerData::Ins().UserId()};
    web->Send<ResponseRankListData>(MakeRequest(QueryRankPath, WireJson::Write(body)),
                                    [](ResponseRankListData response) { OnResponseList(response); });
}

void RankDataServer::OnResponseList(const ResponseRankListData& response) {
    // On an error the previous list and own row stay in the cache, and listeners are not notified.
    if (response.errNo != 0) {
        Logger::ErrorFormat("请求失败,errno:{0}", response.errNo);
        return;
    }
    PlayerData& player = PlayerData::Ins();
    RankDataCache::SetDataList(response.bgRankList);

    // The own row comes from the list when a row carries the player's rank, otherwise it is put
    // together from the answer's own members and the profile.
    RankData own;
    bool found = false;
    for (const RankData& row : response.bgRankList) {
        // Rows are matched by rank, not by player id, and the first match wins.
        if (row.rankId != response.ownRankId) continue;
        own = row;
        found = true;
        break;
    }
    if (found) {
        // The listed row keeps its name and count but takes the local player id, so the id is the
        // same in both branches.
        own.userId = player.UserId();
    } else {
        own.rankId = response.ownRankId;
        own.userId = player.UserId();
        // The server's name comes first, then the profile's, then an empty string.
        own.name = response.name.empty() ? player.Name().value_or("") : response.name;
        // A count of 0 or less from the server gives way to the local best: bgNum 0 with a local
        // best of 12 shows 12, while bgNum 15 shows 15.
        own.bgNum = response.bgNum > 0 ? response.bgNum : player.MaxPassCount();
    }
    RankDataCache::SetSelfRankData(own);

    // The server only fills gaps in the profile; a name or a positive best already stored there is
    // not replaced.
    if ((!player.Name() || player.Name()->empty()) && !response.name.empty()) player.SetName(response.name);
    if (player.MaxPassCount() <= 0) player.SetMaxPassCount(response.bgNum);
    // Dispatched last, so a listener that reads the cache or the profile finds the new values.
    Orvel::Event::EventManager::Dispatch<DataRankDataChangedEve>();
}

void RankDataServer::RequestBeatGames(const std::string& name, int32_t passCount, std::function<void(ResponseBeatGamesData)> onAnswer) {
    WebHelper* web = WebHelper::Ins();
    // On this path `onAnswer` is dropped without being called.
    if (!web) return;
    const RequestRankData body{PlayerData::Ins().UserId(), name, passCount};
    web->Send<ResponseBeatGamesData>(MakeRequest(BeatGamesPath, WireJson::Write(body)), std::move(onAnswer));
}

engine::HttpRequest RankDataServer::MakeRequest(std::string_view path, std::string body) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    // Base address and path are joined as they are; both path constants bring their own leading
    // slash.
    request.url = GameConfig::Ins().LeaderboardUrl() + std::string(path);
    request.headers.push_back({"Content-Type", std::string(ContentType)});
    request.body = std::move(body);
    return request;
}

// ---- Wire records ----------------------------------------------------------------------------

void to_json(nlohmann::json& json, const RankDataServer::RequestRankListData& record) { json = {{"deviceId", record.deviceId}}; }

void from_json(const nlohmann::json& json, RankDataServer::RequestRankListData& record) {
    WireMembers::RequireObject(json, "query body");
    WireMembers::Read(json, "deviceId", record.deviceId);
}

void to_json(nlohmann::json& json, const RankDataServer::RequestRankData& record) {
    json = {{"deviceId", record.deviceId}, {"name", record.name}, {"num", record.num}};
}

void from_json(const nlohmann::json& json, RankDataServer::RequestRankData& record) {
    WireMembers::RequireObject(json, "RequestRankData");
    WireMembers::Read(json, "deviceId", record.deviceId);
    WireMembers::Read(json, "name", record.name);
    WireMembers::Read(json, "num", record.num);
}

void to_json(nlohmann::json& json, const RankDataServer::ResponseRankListData& record) {
    json = {{"errno", record.errNo}, {"ownRankId", record.ownRankId}, {"name", record.name}, {"bgNum", record.bgNum},
            {"bgRankList", record.bgRankList}};
}

void from_json(const nlohmann::json& json, RankDataServer::ResponseRankListData& record) {
    WireMembers::RequireObject(json, "ResponseRankListData");
    // Has to be present because errNo defaults to 0, which OnResponseList takes as success; an
    // answer without it would pass for a good one.
    if (!json.contains("errno")) throw nlohmann::json::type_error::create(302, "member 'errno' is missing", &json);
    WireMembers::Read(json, "errno", record.errNo);
    WireMembers::Read(json, "ownRankId", record.ownRankId);
    WireMembers::Read(json, "name", record.name);
    WireMembers::Read(json, "bgNum", record.bgNum);
    if (const auto list = json.find("bgRankList"); list != json.end()) {
        if (!list->is_array()) throw nlohmann::json::type_error::create(302, "member 'bgRankList' must be an array", &json);
        // Each row is read by RankData's from_json, so one malformed row makes the whole answer
        // throw.
        record.bgRankList = list->get<std::vector<RankData>>();
    }
}

void to_json(nlohmann::json& json, const RankDataServer::ResponseBeatGamesData& record) { json = {{"errno", record.errNo}}; }

void from_json(const nlohmann::json& json, RankDataServer::ResponseBeatGamesData& record) {
    WireMembers::RequireObject(json, "submission answer");
    const auto found = json.find("errno");
    if (found == json.end()) throw nlohmann::json::type_error::create(302, "member 'errno' is missing", &json);
    // Read as text whichever way the server wrote it.
    if (found->is_string()) record.errNo = found->get<std::string>();
    else if (found->is_number_integer()) record.errNo = found->dump();
    else throw nlohmann::json::type_error::create(302, "member 'errno' must be a string or an integer", &json);
}
