/*
 * Answers the game's leaderboard requests inside the process by passing them to a ranking service
 * over a SQLite store. Open builds the store, then the service, then installs the handler on the
 * runtime's HTTP client.
 */
#include "app/EmbeddedLeaderboard.h"

#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"
#include "framework/common/Logger.h"
#include "server/ranking/RankingService.h"
#include "server/ranking/SqliteRankingStore.h"

std::unique_ptr<EmbeddedLeaderboard> EmbeddedLeaderboard::Open(const std::filesystem::path& profileDir, engine::Runtime& runtime,
                                                               std::string& error) {
    std::unique_ptr<EmbeddedLeaderboard> board(new EmbeddedLeaderboard());
    board->_store = Ranking::SqliteRankingStore::Open(profileDir / kFileName, &error);
    if (!board->_store) return nullptr;
    board->_service = std::make_unique<Ranking::RankingService>(*board->_store);
    // The handler keeps this raw pointer, so the board must outlive any request; GameHost destroys
    // the runtime first.
    const Ranking::RankingService* service = board->_service.get();
    engine::HttpClient::Of(runtime).SetEmbeddedHandler([service](const engine::HttpRequest& request) {
        // Methods other than Post are passed on as GET.
        const std::string_view method = request.method == engine::HttpMethod::Post ? "POST" : "GET";
        Ranking::RankingAnswer answer = service->Handle(method, request.url, request.body);
        if (!answer.problem.empty()) Logger::Error(answer.problem);
        engine::HttpResponse response;
        response.status = answer.status;
        response.body = std::move(answer.body);
        return response;
    });
    return board;
}

// Defined here because deleting the two members needs their complete types, which the header only
// declares.
EmbeddedLeaderboard::~EmbeddedLeaderboard() = default;
