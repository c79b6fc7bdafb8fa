#pragma once
// The ranking in Redis sorted sets, for many servers behind one store. Every submission is one
// Lua script run atomically inside Redis, so concurrent servers never see or leave a
// half-applied submission. A query reads the device's own place with a three-command script
// (HGET, ZREVRANK, ZSCORE: one round trip) and the top rows with a plain ZREVRANGE, which costs
// Redis far less than building the rows inside a script.
//
// Keys (all under one hash tag, so a Redis cluster keeps them in one slot):
//   {runereel}:board    sorted set: score = best count, member = place key (below)
//   {runereel}:players  hash: device id → its current member of the board
//   {runereel}:names    hash: name → device id
//   {runereel}:sequence counter handing out arrival numbers
// A member is "<15-digit 999999999999999 − arrival><3-digit device id length><device id><name>":
// ZREVRANGE orders equal scores by member descending, so the earlier arrival comes first, and a
// row carries its device id and name without another lookup. The score itself stays the exact
// best count (any 32-bit count fits a double exactly); a count cannot share a double with an
// arrival number without losing one of them, which is why the member carries the arrival.
// ZADD GT is therefore not the guard against lowering a record: the script compares counts itself
// and rewrites the member only when the record rises or the device renames itself.
//
// Durability: Submit returns Recorded once Redis has executed the script; whether that is on disk
// is the Redis server's own setting (run it with appendonly yes and appendfsync always for the
// same guarantee as the SQLite store).
//
// Top rows: the best rows are shared by every query, so they are kept for `topLifetime` and
// fetched again after that. A submission through this object that can change them (its count
// reaches the cached last row, or it renames a cached player, or fewer rows than asked exist)
// drops them at once; one through another server shows here within `topLifetime`. The asking
// device's own place, name and count are always read fresh, and when its place falls inside the
// cached rows but the row there is not its own, the rows are fetched again, so a player never
// sees a list that contradicts their own place. 0 turns the cache off.
//
// Connections: a few shared, pipelined connections (RedisPipeline): the commands of all request
// threads go out together, so Redis serves many per read and write; a broken connection is
// connected again for the next command, so a restarted Redis is picked up.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/ranking/RankingStore.h"
#include "server/ranking/RedisPipeline.h"

namespace Ranking {

struct RedisAddress {
    std::string host;
    int port = 6379;

    // "redis://HOST:PORT" (the port may be left out); none for anything else.
    static std::optional<RedisAddress> Parse(std::string_view url);
};

class RedisRankingStore final : public RankingStore {
public:
    // Connects `connections` pipelined connections and loads the scripts; null with `error` set
    // when Redis cannot be reached.
    static std::unique_ptr<RedisRankingStore> Open(const RedisAddress& address, int connections,
                                                   std::chrono::milliseconds topLifetime, std::string* error);
    ~RedisRankingStore() override;

    SubmitResult Submit(std::string_view deviceId, std::string_view name, std::int32_t num,
                        std::string* error) override;
    std::optional<Standing> Query(std::string_view deviceId, int topCount, std::string* error) override;
    std::string Describe() const override;

    // Deletes every key of the ranking (tests and benchmarks start from an empty board).
    bool Clear(std::string* error);

private:
    using Clock = std::chrono::steady_clock;
    RedisRankingStore(RedisAddress address, std::unique_ptr<RedisPipeline> redis, std::chrono::milliseconds topLifetime);
    // Runs a loaded script by digest, or by its text when Redis has forgotten it (a restart or a
    // SCRIPT FLUSH; Redis then caches it again).
    RedisReplyPtr Script(const std::string& digest, const char* text, std::vector<std::string> args, std::string* error);
    // The best `count` rows, read from Redis.
    std::optional<std::vector<PlayerRecord>> FetchTop(int count, std::string* error);
    // The cached rows when they are fresh and hold `count` rows (null otherwise): a shared
    // snapshot, so the lock every query takes is held for a pointer copy, never for rows.
    TopRows CachedTop(int count);
    void RememberTop(int count, TopRows rows);
    void ForgetTopIfChangedBy(std::string_view deviceId, std::int32_t num);

    RedisAddress _address;
    std::unique_ptr<RedisPipeline> _redis;
    std::string _submitDigest;
    std::string _ownPlaceDigest;

    std::chrono::milliseconds _topLifetime;
    std::mutex _topMutex;
    TopRows _top;
    int _topCount = 0;  // rows asked for when _top was fetched; 0: nothing cached
    Clock::time_point _topFetched;
};

}  // namespace Ranking
