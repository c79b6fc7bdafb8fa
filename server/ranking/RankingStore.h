#pragma once
// Where the ranking lives: one interface, two stores (SqliteRankingStore for one server or the
// game's embedded mode, RedisRankingStore for many servers behind one store). RankingService
// validates requests and speaks the wire records; a store only keeps players and answers ranks.
//
// ---- Semantics every store keeps ---------------------------------------------------------------
// - One record per device: its name and its best pass count. A submission never lowers the best
//   count; it does take the submitted name (the device renames itself).
// - A name belongs to at most one device; a submission under a name held by another device
//   changes nothing and answers NameTaken. A rename frees the old name.
// - Places are 1-based and dense, ordered by best count, higher first; equal counts are ordered
//   by who reached that count first (the moment the record rose to it, not the first visit).
// - Submit answers Recorded only once the change is durable by the store's own rules (SQLite: on
//   disk; Redis: as the Redis server is configured to persist).
//
// ---- Threads -----------------------------------------------------------------------------------
// Every member is safe to call from many threads at once.
//
// ---- Failures ----------------------------------------------------------------------------------
// A store that cannot answer (disk error, Redis down) answers Failed / no standing and says why
// in `error`; it never throws and never half-applies a submission.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ranking {

struct PlayerRecord {
    std::string deviceId;
    std::string name;
    std::int32_t best = 0;

    bool operator==(const PlayerRecord&) const = default;
};

// The best rows, place 1 first. Shared and never changed once made: every query asks for the
// same rows, so a store hands out one snapshot until a submission can change it, and whoever
// renders the rows may keep its rendering for as long as it sees the same snapshot.
using TopRows = std::shared_ptr<const std::vector<PlayerRecord>>;

// One device's view of the ranking.
struct Standing {
    std::int32_t ownPlace = -1;  // -1: the device has no record
    std::string ownName;         // "" when there is no record
    std::int32_t ownBest = 0;
    TopRows top;                 // never null
};

// Whether a record of `deviceId` standing at `best` after a submission can change `top`, the
// best `count` rows: it is listed there, reaches the last row's count, or the rows are fewer
// than asked for (anyone enters then).
inline bool MayChangeTop(const std::vector<PlayerRecord>& top, int count, std::string_view deviceId, std::int32_t best) {
    if (static_cast<int>(top.size()) < count || best >= top.back().best) return true;
    return std::any_of(top.begin(), top.end(), [&](const PlayerRecord& r) { return r.deviceId == deviceId; });
}

enum class SubmitResult { Recorded, NameTaken, Failed };

class RankingStore {
public:
    virtual ~RankingStore() = default;

    // Applies one submission (name already checked by the caller, `num` >= 0).
    virtual SubmitResult Submit(std::string_view deviceId, std::string_view name, std::int32_t num,
                                std::string* error) = 0;

    // The device's place and record and the best `topCount` players.
    virtual std::optional<Standing> Query(std::string_view deviceId, int topCount, std::string* error) = 0;

    // "sqlite:<file>" or "redis://host:port", for the start-up log line.
    virtual std::string Describe() const = 0;
};

}  // namespace Ranking
