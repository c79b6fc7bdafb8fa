/*
 * Submit and the own-place half of Query go through Script, which runs Lua by digest, while the
 * top rows come from FetchTop or a snapshot cached in this object. Query reads the device's own
 * standing first and then uses it to judge whether the cached rows can still be shown. Both
 * scripts and SplitMember depend on one member layout. Open must have loaded the scripts, because
 * the digests it stores are what Script sends. The cache fields are shared by the calling threads
 * under _topMutex, which is not held during a call to Redis.
 */
#include "server/ranking/RedisRankingStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <charconv>

namespace Ranking {
namespace {

constexpr const char* kBoard = "{runereel}:board";
constexpr const char* kPlayers = "{runereel}:players";
constexpr const char* kNames = "{runereel}:names";
constexpr const char* kSequence = "{runereel}:sequence";
// These widths repeat the %015d, %03d and string.sub positions in the submit script, so they must
// change together, and members already stored keep the old layout. Device \"ab\" named \"Bo\" with
// arrival 1 gives \"999999999999998002abBo\"; in Lua the name starts at 19 + 2 = 21. Three digits
// hold an id of up to 999 bytes.
constexpr std::size_t kArrivalDigits = 15;
constexpr std::size_t kLengthDigits = 3;

// KEYS: board, players, names, sequence. ARGV: device id, name, count.
// Answers 0 when the name belongs to another device, 1 when the submission is recorded.
constexpr const char* kSubmitScript = R"lua(
local owner = redis.call('HGET', KEYS[3], ARGV[2])
if owner and owner ~= ARGV[1] then return 0 end
local num = tonumber(ARGV[3])
local old = redis.call('HGET', KEYS[2], ARGV[1])
local best = -1
local arrival = nil
if old then
  best = tonumber(redis.call('ZSCORE', KEYS[1], old))
  arrival = string.sub(old, 1, 15)
  local oldName = string.sub(old, 19 + tonumber(string.sub(old, 16, 18)))
  if num <= best and oldName == ARGV[2] then return 1 end
  if oldName ~= ARGV[2] then redis.call('HDEL', KEYS[3], oldName) end
  redis.call('ZREM', KEYS[1], old)
end
if num > best then
  local sequence = redis.call('INCR', KEYS[4])
  arrival = string.format('%015d', 999999999999999 - sequence)
  best = num
end
local member = arrival .. string.format('%03d', #ARGV[1]) .. ARGV[1] .. ARGV[2]
redis.call('ZADD', KEYS[1], best, member)
redis.call('HSET', KEYS[2], ARGV[1], member)
redis.call('HSET', KEYS[3], ARGV[2], ARGV[1])
return 1
)lua";

// KEYS: board, players. ARGV: device id. Answers {} for an unknown device, else
// {member, 0-based place, score}: one round trip and a few microseconds of Redis time.
constexpr const char* kOwnPlaceScript = R"lua(
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return {} end
return {member, redis.call('ZREVRANK', KEYS[1], member), redis.call('ZSCORE', KEYS[1], member)}
)lua";

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string_view Text(const redisReply* r) { return std::string_view(r->str, r->len); }

// The whole text must be a number: \"\", \"12x\" and \"1.5\" are refused, as from_chars has to
// stop exactly at the end.
bool ParseInt(std::string_view text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The device id and name a board member carries.
bool SplitMember(std::string_view member, std::string& deviceId, std::string& name) {
    // The id is cut by its stored length, not by a separator, so ids and names may hold any
    // characters. In \"999999999999998002abBo\" the length is 2, so the id is bytes 18 and 19 and
    // the name is what follows. The sizes are checked first because substr throws when it starts
    // past the end.
    long long length = 0;
    if (member.size() < kArrivalDigits + kLengthDigits ||
        !ParseInt(member.substr(kArrivalDigits, kLengthDigits), length) ||
        member.size() < kArrivalDigits + kLengthDigits + static_cast<std::size_t>(length))
        return false;
    deviceId = member.substr(kArrivalDigits + kLengthDigits, static_cast<std::size_t>(length));
    name = member.substr(kArrivalDigits + kLengthDigits + static_cast<std::size_t>(length));
    return true;
}

}  // namespace

std::optional<RedisAddress> RedisAddress::Parse(std::string_view url) {
    constexpr std::string_view scheme = "redis://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    RedisAddress address;
    const std::size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
        long long port = 0;
        if (!ParseInt(rest.substr(colon + 1), port) || port < 1 || port > 65535) return std::nullopt;
        address.port = static_cast<int>(port);
        rest = rest.substr(0, colon);
    }
    // Paths, user names and queries are refused rather than ignored, so an address asking for more
    // than host and port does not connect with part of it dropped.
    if (rest.empty() || rest.find_first_of("/@?# ") != std::string_view::npos) return std::nullopt;
    address.host = std::string(rest);
    return address;
}

std::unique_ptr<RedisRankingStore> RedisRankingStore::Open(const RedisAddress& address, int connections,
                                                           std::chrono::milliseconds topLifetime, std::string* error) {
    std::unique_ptr<RedisPipeline> redis = RedisPipeline::Open(address.host, address.port, connections, error);
    if (!redis) return nullptr;
    std::unique_ptr<RedisRankingStore> store(new RedisRankingStore(address, std::move(redis), topLifetime));
    // SCRIPT LOAD answers the digest that EVALSHA needs later. Each pair names the member that
    // receives it, so a new script needs its own pair here.
    for (auto [script, digest] : {std::pair{kSubmitScript, &store->_submitDigest},
                                  std::pair{kOwnPlaceScript, &store->_ownPlaceDigest}}) {
        std::string why;
        RedisReplyPtr reply = store->_redis->Call({"SCRIPT", "LOAD", script}, &why);
        if (!reply || reply->type != REDIS_REPLY_STRING) {
            SetError(error, "redis at " + store->Describe() + " refused the ranking scripts: " +
                                (reply ? std::string(Text(reply.get())) : why));
            return nullptr;
        }
        *digest = std::string(Text(reply.get()));
    }
    return store;
}

RedisRankingStore::RedisRankingStore(RedisAddress address, std::unique_ptr<RedisPipeline> redis,
                                     std::chrono::milliseconds topLifetime)
    : _address(std::move(address)), _redis(std::move(redis)), _topLifetime(topLifetime) {}

RedisRankingStore::~RedisRankingStore() = default;

RedisReplyPtr RedisRankingStore::Script(const std::string& digest, const char* text, std::vector<std::string> args,
                                        std::string* error) {
    args.insert(args.begin(), {"EVALSHA", digest});
    RedisReplyPtr reply = _redis->Call(args, error);
    // NOSCRIPT means that nothing ran, so sending the command again cannot apply a submission
    // twice. Only the first two arguments change; the key count, keys and values stay in place.
    if (reply && reply->type == REDIS_REPLY_ERROR && Text(reply.get()).substr(0, 8) == "NOSCRIPT") {
        args[0] = "EVAL";
        args[1] = text;
        reply = _redis->Call(args, error);
    }
    return reply;
}

SubmitResult RedisRankingStore::Submit(std::string_view deviceId, std::string_view name, std::int32_t num,
                                       std::string* error) {
    // \"4\" tells Redis how many of the following arguments are KEYS; the rest become ARGV. For a
    // device at 50, sending 40 under the same name writes nothing, 40 under a new free name keeps
    // both 50 and the old arrival, and 60 takes a new arrival number.
    RedisReplyPtr reply = Script(_submitDigest, kSubmitScript,
                                 {"4", kBoard, kPlayers, kNames, kSequence, std::string(deviceId), std::string(name),
                                  std::to_string(num)},
                                 error);
    if (!reply) return SubmitResult::Failed;
    if (reply->type != REDIS_REPLY_INTEGER) {
        SetError(error, "redis at " + Describe() + ": unexpected answer to a submission: " +
                            std::string(reply->type == REDIS_REPLY_ERROR ? Text(reply.get()) : ""));
        return SubmitResult::Failed;
    }
    if (reply->integer != 1) return SubmitResult::NameTaken;
    // `num` may be below the device's best count. That is enough: a listed device is found by its
    // id, and renaming one that is not listed leaves the cached rows as they are.
    ForgetTopIfChangedBy(deviceId, num);
    return SubmitResult::Recorded;
}

std::optional<Standing> RedisRankingStore::Query(std::string_view deviceId, int topCount, std::string* error) {
    const auto failed = [&](const char* what) {
        SetError(error, "redis at " + Describe() + ": " + what);
        return std::nullopt;
    };
    Standing standing;
    RedisReplyPtr own = Script(_ownPlaceDigest, kOwnPlaceScript, {"2", kBoard, kPlayers, std::string(deviceId)}, error);
    if (!own) return std::nullopt;
    // No elements means an unknown device, which is a valid answer: the standing keeps its
    // defaults with place -1.
    if (own->type != REDIS_REPLY_ARRAY || (own->elements != 0 && own->elements != 3))
        return failed("unexpected answer to the own-place script");
    if (own->elements == 3) {
        long long score = 0;
        std::string ignoredId;
        if (own->element[0]->type != REDIS_REPLY_STRING || own->element[1]->type != REDIS_REPLY_INTEGER ||
            own->element[2]->type != REDIS_REPLY_STRING || !ParseInt(Text(own->element[2]), score) ||
            !SplitMember(Text(own->element[0]), ignoredId, standing.ownName))
            return failed("unexpected answer to the own-place script");
        // ZREVRANK counts from 0, so rank 0 becomes place 1.
        standing.ownPlace = static_cast<std::int32_t>(own->element[1]->integer + 1);
        standing.ownBest = static_cast<std::int32_t>(score);
    }

    TopRows top = CachedTop(topCount);
    // With ten cached rows and own place 3, the third row must carry this device's id, name and
    // count. A device without a record, or one placed beyond the cached rows, has no row to
    // compare.
    const auto contradicts = [&](const std::vector<PlayerRecord>& rows) {
        if (standing.ownPlace < 1 || standing.ownPlace > static_cast<std::int32_t>(rows.size())) return false;
        const PlayerRecord& row = rows[static_cast<std::size_t>(standing.ownPlace - 1)];
        return row.deviceId != deviceId || row.name != standing.ownName || row.best != standing.ownBest;
    };
    if (!top || contradicts(*top)) {
        std::optional<std::vector<PlayerRecord>> fetched = FetchTop(topCount, error);
        if (!fetched) return std::nullopt;
        // A new vector replaces the old one instead of changing it, since other callers may still
        // hold the earlier snapshot.
        top = std::make_shared<const std::vector<PlayerRecord>>(std::move(*fetched));
        RememberTop(topCount, top);
    }
    standing.top = std::move(top);
    return standing;
}

std::optional<std::vector<PlayerRecord>> RedisRankingStore::FetchTop(int count, std::string* error) {
    std::vector<PlayerRecord> rows;
    // Needed for more than speed: a count of 0 would ask for the range 0 to -1, which in Redis
    // means the whole board.
    if (count < 1) return rows;
    // Both ends are inclusive, so ten rows are 0 to 9. WITHSCORES puts each score after its
    // member, hence the even element count and the steps of two below.
    RedisReplyPtr reply = _redis->Call({"ZREVRANGE", kBoard, "0", std::to_string(count - 1), "WITHSCORES"}, error);
    if (!reply) return std::nullopt;
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements % 2 != 0) {
        SetError(error, "redis at " + Describe() + ": unexpected answer to ZREVRANGE");
        return std::nullopt;
    }
    rows.reserve(reply->elements / 2);
    for (std::size_t i = 0; i + 1 < reply->elements; i += 2) {
        PlayerRecord row;
        long long score = 0;
        const redisReply* m = reply->element[i];
        const redisReply* s = reply->element[i + 1];
        if (m->type != REDIS_REPLY_STRING || s->type != REDIS_REPLY_STRING ||
            !SplitMember(Text(m), row.deviceId, row.name) || !ParseInt(Text(s), score)) {
            // One unreadable member fails the whole fetch; skipping it would shift the places of
            // the rows after it.
            SetError(error, "redis at " + Describe() + ": a board member is not a ranking row");
            return std::nullopt;
        }
        row.best = static_cast<std::int32_t>(score);
        rows.push_back(std::move(row));
    }
    return rows;
}

TopRows RedisRankingStore::CachedTop(int count) {
    std::lock_guard lock(_topMutex);
    // The count must match exactly: ten cached rows do not serve a request for five. With a
    // lifetime of 0 the age test always fails the lookup.
    if (_topCount != count || count < 1 || Clock::now() - _topFetched >= _topLifetime) return nullptr;
    return _top;
}

void RedisRankingStore::RememberTop(int count, TopRows rows) {
    if (_topLifetime.count() <= 0) return;
    std::lock_guard lock(_topMutex);
    _top = std::move(rows);
    _topCount = count;
    _topFetched = Clock::now();
}

void RedisRankingStore::ForgetTopIfChangedBy(std::string_view deviceId, std::int32_t num) {
    std::lock_guard lock(_topMutex);
    // This must come before _top is dereferenced, as it is null until rows are first remembered.
    if (_topCount == 0) return;
    // Setting the count to 0 is enough to drop the cache; snapshots already handed out stay valid.
    if (MayChangeTop(*_top, _topCount, deviceId, num)) _topCount = 0;
}

std::string RedisRankingStore::Describe() const {
    return "redis://" + _address.host + ":" + std::to_string(_address.port);
}

bool RedisRankingStore::Clear(std::string* error) {
    RedisReplyPtr reply = _redis->Call({"DEL", kBoard, kPlayers, kNames, kSequence}, error);
    if (!reply) return false;
    // DEL answers how many keys it removed, so 0 on an empty board is also success.
    if (reply->type == REDIS_REPLY_INTEGER) return true;
    SetError(error, "redis at " + Describe() + ": cannot clear the ranking");
    return false;
}

}  // namespace Ranking
