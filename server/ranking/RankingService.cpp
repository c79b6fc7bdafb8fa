/*
 * Turns leaderboard requests into JSON answers over the store. Handle picks the path and checks
 * the method, then Query or Submit parses the body, calls the store once and maps its result to a
 * status and an errno. Query reuses the top rows' JSON through Render, whose cached rendering is
 * the one piece of state the service itself changes, under _renderedMutex.
 */
#include "server/ranking/RankingService.h"

#include "protocol/LeaderboardWire.h"
#include "server/ranking/PlayerName.h"

namespace Ranking {
namespace {

// `problem` stays empty unless the caller passes the store's error text, so a request fault leaves
// nothing for the error log.
RankingAnswer QueryError(int status, int code, std::string message, std::string problem = {}) {
    nlohmann::ordered_json j;
    j["errno"] = code;
    j["message"] = std::move(message);
    return RankingAnswer{status, j.dump(), std::move(problem)};
}

RankingAnswer SubmitAnswer(int status, int code, std::string message, std::string problem = {}) {
    return RankingAnswer{status, Protocol::ToJson(Protocol::SubmitRankResponse{std::to_string(code), std::move(message)}),
                         std::move(problem)};
}

}  // namespace

bool RankingService::Serves(std::string_view path) {
    return path == Protocol::kQueryRankPath || path == Protocol::kBeatGamesPath;
}

RankingAnswer RankingService::Handle(std::string_view method, std::string_view path, std::string_view body) const {
    const bool query = path == Protocol::kQueryRankPath;
    // The path is judged before the method, so a GET to an unknown path gets 404, not 405.
    if (!query && path != Protocol::kBeatGamesPath) return QueryError(404, Protocol::kErrnoBadRequest, "unknown path");
    if (method != "POST") {
        return query ? QueryError(405, Protocol::kErrnoBadRequest, "use POST")
                     : SubmitAnswer(405, Protocol::kErrnoBadRequest, "use POST");
    }
    return query ? Query(body) : Submit(body);
}

RankingAnswer RankingService::Query(std::string_view body) const {
    const Protocol::Parsed<Protocol::QueryRankRequest> request = Protocol::ParseQueryRankRequest(body);
    if (!request.Ok()) return QueryError(400, Protocol::kErrnoBadRequest, request.error);
    std::string error;
    std::optional<Standing> standing =
        _store.Query(request.value->deviceId, static_cast<int>(Protocol::kMaxRankRows), &error);
    // The client sees a fixed message; the store's own text travels only in `problem`.
    if (!standing) return QueryError(503, Protocol::kErrnoUnavailable, "ranking unavailable", error);

    Protocol::ResponseRankListData answer;
    answer.errno_ = Protocol::kErrnoOk;
    answer.ownRankId = standing->ownPlace;
    answer.name = std::move(standing->ownName);
    answer.bgNum = standing->ownBest;
    return RankingAnswer{200, Protocol::ToJson(answer, Render(standing->top)->json), {}};
}

std::shared_ptr<const RankingService::RenderedTop> RankingService::Render(const TopRows& rows) const {
    {
        // The kept rendering holds its snapshot, so an equal pointer is the same rows.
        std::lock_guard lock(_renderedMutex);
        // Comparing snapshot pointers avoids comparing rows. Because _rendered owns its snapshot,
        // that address cannot be reused for a new one while it is kept.
        if (_rendered && _rendered->rows == rows) return _rendered;
    }
    std::vector<Protocol::RankData> wire;
    wire.reserve(rows->size());
    std::int32_t place = 0;
    // Places come from the position in the snapshot, starting at 1, so the rows must arrive in
    // ranking order.
    for (const PlayerRecord& row : *rows) wire.push_back(Protocol::RankData{++place, row.deviceId, row.name, row.best});
    // Rendering happens outside the lock, so other requests need not wait for it. Two threads may
    // render the same new snapshot; each returns its own result and the last one stored is kept.
    auto rendered = std::make_shared<const RenderedTop>(RenderedTop{rows, Protocol::RankRowsJson(wire)});
    std::lock_guard lock(_renderedMutex);
    _rendered = rendered;
    return rendered;
}

RankingAnswer RankingService::Submit(std::string_view body) const {
    const Protocol::Parsed<Protocol::RequestRankData> request = Protocol::ParseRequestRankData(body);
    if (!request.Ok()) return SubmitAnswer(400, Protocol::kErrnoBadRequest, request.error);
    // Checked before the store is called, so an unacceptable name never reaches it. The refusal is
    // a normal 200 answer, with the reason carried in errno.
    if (!IsAcceptableName(request.value->name))
        return SubmitAnswer(200, Protocol::kErrnoNameRejected, "name not acceptable");
    std::string error;
    switch (_store.Submit(request.value->deviceId, request.value->name, request.value->num, &error)) {
        case SubmitResult::Recorded: return SubmitAnswer(200, Protocol::kErrnoOk, "ok");
        case SubmitResult::NameTaken: return SubmitAnswer(200, Protocol::kErrnoNameTaken, "name taken");
        // Leaves the switch for the 503 answer below, which passes on the store's error text.
        case SubmitResult::Failed: break;
    }
    return SubmitAnswer(503, Protocol::kErrnoUnavailable, "ranking unavailable", error);
}

}  // namespace Ranking
