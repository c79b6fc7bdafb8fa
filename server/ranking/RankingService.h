#pragma once
// The leaderboard's request handler: turns one request of the wire protocol into one answer,
// over a RankingStore. Both the HTTP server and the game's embedded mode (leaderboardUrl
// "embedded", the same code inside the game process on a SqliteRankingStore in the profile)
// call Handle, so the game sees byte-identical answers whichever way it is served.
//
// ---- Contract of Handle ------------------------------------------------------------------------
//   method, path  the HTTP method and the path only (no query string, no base address)
//   body          the request body as received (UTF-8 JSON)
// Answers a RankingAnswer: the HTTP status, the JSON body (Content-Type kJsonContentType) and,
// when the store failed, `problem` — a text for the caller's error log (never shown to the
// player, never containing the request body).
//   POST kQueryRankPath   200 ResponseRankListData (errno 0, top 100 rows, own place or -1)
//   POST kBeatGamesPath   200 SubmitRankResponse with errno "0", "101" (name held by another
//                         device) or "102" (name not acceptable, see PlayerName.h)
//   either path           400 errno 100 for a body that is not the request record (too long,
//                         too deep, bad JSON, missing member, value out of range);
//                         503 errno 103 when the store cannot answer (see `problem`)
//   other method          405 errno 100;   other path  404 errno 100
// Error bodies have the path's own answer shape (a number errno for the query, a string errno
// for the submission) plus a "message" member saying what was wrong.
//
// Threads: Handle may be called from many threads at once (the store is thread-safe).
// Cost: one store call and the answer; the top rows are rendered once per snapshot the store
// hands out (see TopRows) and copied into each answer as text.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "server/ranking/RankingStore.h"

namespace Ranking {

struct RankingAnswer {
    int status = 200;
    std::string body;
    std::string problem;
};

class RankingService {
public:
    explicit RankingService(RankingStore& store) : _store(store) {}

    RankingAnswer Handle(std::string_view method, std::string_view path, std::string_view body) const;

    // Whether `path` is one of the leaderboard's paths.
    static bool Serves(std::string_view path);

private:
    // The rows of a snapshot as the answer's JSON, kept with the snapshot they were made from.
    struct RenderedTop {
        TopRows rows;
        std::string json;
    };

    RankingAnswer Query(std::string_view body) const;
    RankingAnswer Submit(std::string_view body) const;
    std::shared_ptr<const RenderedTop> Render(const TopRows& rows) const;

    RankingStore& _store;
    mutable std::mutex _renderedMutex;
    mutable std::shared_ptr<const RenderedTop> _rendered;
};

}  // namespace Ranking
