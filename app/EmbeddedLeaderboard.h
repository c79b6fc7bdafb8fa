#pragma once
// EmbeddedLeaderboard: the leaderboard served inside the game process, for the default
// leaderboardUrl "embedded" — the server's own ranking code (Ranking::RankingService) over a
// SQLite ranking file in the profile, answering the game's HTTP client on its in-process route.
// So a fresh machine has a working leaderboard with no server. GameHost owns it for the run.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}
namespace Ranking {
class RankingService;
class SqliteRankingStore;
}  // namespace Ranking

class EmbeddedLeaderboard {
public:
    static constexpr const char* kFileName = "leaderboard.sqlite";

    // Opens <profile>/leaderboard.sqlite and routes the runtime's "embedded" requests to it; null
    // with `error` set when the file cannot be opened (the leaderboard then answers nothing).
    static std::unique_ptr<EmbeddedLeaderboard> Open(const std::filesystem::path& profileDir, engine::Runtime& runtime, std::string& error);
    ~EmbeddedLeaderboard();
    EmbeddedLeaderboard(const EmbeddedLeaderboard&) = delete;
    EmbeddedLeaderboard& operator=(const EmbeddedLeaderboard&) = delete;

private:
    EmbeddedLeaderboard() = default;

    std::unique_ptr<Ranking::SqliteRankingStore> _store;
    std::unique_ptr<Ranking::RankingService> _service;
};
