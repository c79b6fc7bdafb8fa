#include "server/ranking/RedisRankingStore.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <charconv>

namespace Ranking {
namespace {

constexpr const char* kBoard = "{runereel}:board";
constexpr const char* kPlayers = "{runereel}:players";
constexpr const char* kNames = "{runereel}:names";
constexpr const char* kSequence = "{runereel}:sequence";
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

// KEYS: board, players. ARGV: device id, row count.
// Answers {own member or '', own 0-based place or -1, own score or '0', {member, score, …}}.
constexpr const char* kQueryScript = R"lua(
local member = redis.call('HGET', KEYS[2], ARGV[1])
local place = -1
local score = '0'
if member then
  place = redis.call('ZREVRANK', KEYS[1], member)
  score = redis.call('ZSCORE', KEYS[1], member)
else
  member = ''
end
local top = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[2]) - 1, 'WITHSCORES')
return {member, place, score, top}
)lua";

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using ReplyPtr = std::unique_ptr<redisReply, ReplyDeleter>;

ReplyPtr Command(redisContext* c, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    return ReplyPtr(static_cast<redisReply*>(
        redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data())));
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string_view Text(const redisReply* r) { return std::string_view(r->str, r->len); }

bool ParseInt(std::string_view text, long long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The device id and name a board member carries.
bool SplitMember(std::string_view member, std::string& deviceId, std::string& name) {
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

struct RedisRankingStore::Reply {
    ReplyPtr reply;
};

// One pooled connection for the length of a call; a broken one is closed instead of returned.
class RedisRankingStore::Lease {
public:
    explicit Lease(RedisRankingStore& store) : _store(store) {
        std::unique_lock lock(store._mutex);
        store._returned.wait(lock, [&] { return !store._idle.empty() || store._open < store._poolSize; });
        if (!store._idle.empty()) {
            _context = store._idle.back();
            store._idle.pop_back();
        } else {
            ++store._open;
        }
    }
    ~Lease() {
        std::lock_guard lock(_store._mutex);
        if (_context && _context->err == 0) {
            _store._idle.push_back(_context);
        } else {
            if (_context) redisFree(_context);
            --_store._open;
        }
        _store._returned.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // The connection, connecting first when the lease holds none; null when Redis is unreachable.
    redisContext* Get(std::string* error) {
        if (!_context) _context = _store.Connect(error);
        return _context;
    }

private:
    RedisRankingStore& _store;
    redisContext* _context = nullptr;
};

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
    if (rest.empty() || rest.find_first_of("/@?# ") != std::string_view::npos) return std::nullopt;
    address.host = std::string(rest);
    return address;
}

std::unique_ptr<RedisRankingStore> RedisRankingStore::Open(const RedisAddress& address, int poolSize,
                                                           std::string* error) {
    std::unique_ptr<RedisRankingStore> store(new RedisRankingStore(address, poolSize < 1 ? 1 : poolSize));
    Lease lease(*store);
    redisContext* c = lease.Get(error);
    if (!c) return nullptr;
    for (auto [script, digest] : {std::pair{kSubmitScript, &store->_submitDigest},
                                  std::pair{kQueryScript, &store->_queryDigest}}) {
        ReplyPtr reply = Command(c, {"SCRIPT", "LOAD", script});
        if (!reply || reply->type != REDIS_REPLY_STRING) {
            SetError(error, "redis at " + store->Describe() + " refused the ranking scripts: " +
                                (reply ? std::string(Text(reply.get())) : std::string(c->errstr)));
            return nullptr;
        }
        *digest = std::string(Text(reply.get()));
    }
    return store;
}

RedisRankingStore::RedisRankingStore(RedisAddress address, int poolSize)
    : _address(std::move(address)), _poolSize(poolSize) {}

RedisRankingStore::~RedisRankingStore() {
    for (redisContext* c : _idle) redisFree(c);
}

redisContext* RedisRankingStore::Connect(std::string* error) const {
    const timeval timeout{2, 0};
    redisContext* c = redisConnectWithTimeout(_address.host.c_str(), _address.port, timeout);
    if (!c || c->err) {
        SetError(error, "cannot reach redis at " + Describe() + ": " + (c ? c->errstr : "out of memory"));
        if (c) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, timeout);
    return c;
}

std::unique_ptr<RedisRankingStore::Reply> RedisRankingStore::Run(Lease& lease, const std::string& digest,
                                                                 const char* script,
                                                                 const std::vector<std::string>& args,
                                                                 std::string* error) {
    redisContext* c = lease.Get(error);
    if (!c) return nullptr;
    std::vector<std::string> command = {"EVALSHA", digest};
    command.insert(command.end(), args.begin(), args.end());
    ReplyPtr reply = Command(c, command);
    if (reply && reply->type == REDIS_REPLY_ERROR && Text(reply.get()).substr(0, 8) == "NOSCRIPT") {
        command[0] = "EVAL";
        command[1] = script;
        reply = Command(c, command);
    }
    if (!reply) {
        SetError(error, "redis at " + Describe() + ": " + c->errstr);
        return nullptr;
    }
    if (reply->type == REDIS_REPLY_ERROR) {
        SetError(error, "redis at " + Describe() + ": " + std::string(Text(reply.get())));
        return nullptr;
    }
    return std::make_unique<Reply>(Reply{std::move(reply)});
}

SubmitResult RedisRankingStore::Submit(std::string_view deviceId, std::string_view name, std::int32_t num,
                                       std::string* error) {
    Lease lease(*this);
    const std::unique_ptr<Reply> result =
        Run(lease, _submitDigest, kSubmitScript,
            {"4", kBoard, kPlayers, kNames, kSequence, std::string(deviceId), std::string(name), std::to_string(num)},
            error);
    if (!result) return SubmitResult::Failed;
    const redisReply* r = result->reply.get();
    if (r->type != REDIS_REPLY_INTEGER) {
        SetError(error, "redis at " + Describe() + ": unexpected answer to a submission");
        return SubmitResult::Failed;
    }
    return r->integer == 1 ? SubmitResult::Recorded : SubmitResult::NameTaken;
}

std::optional<Standing> RedisRankingStore::Query(std::string_view deviceId, int topCount, std::string* error) {
    Lease lease(*this);
    const std::unique_ptr<Reply> result =
        Run(lease, _queryDigest, kQueryScript,
            {"2", kBoard, kPlayers, std::string(deviceId), std::to_string(topCount < 1 ? 1 : topCount)}, error);
    if (!result) return std::nullopt;
    const redisReply* r = result->reply.get();
    const auto malformed = [&] {
        SetError(error, "redis at " + Describe() + ": unexpected answer to a ranking query");
        return std::nullopt;
    };
    if (r->type != REDIS_REPLY_ARRAY || r->elements != 4 || r->element[0]->type != REDIS_REPLY_STRING ||
        r->element[1]->type != REDIS_REPLY_INTEGER || r->element[2]->type != REDIS_REPLY_STRING ||
        r->element[3]->type != REDIS_REPLY_ARRAY || r->element[3]->elements % 2 != 0)
        return malformed();
    Standing standing;
    long long score = 0;
    if (r->element[0]->len > 0) {
        std::string ignoredId;
        if (!SplitMember(Text(r->element[0]), ignoredId, standing.ownName) || !ParseInt(Text(r->element[2]), score))
            return malformed();
        standing.ownPlace = static_cast<std::int32_t>(r->element[1]->integer + 1);
        standing.ownBest = static_cast<std::int32_t>(score);
    }
    const redisReply* top = r->element[3];
    // Only a topCount of 0 asks for nothing; Redis answers at least the first row otherwise.
    for (std::size_t i = 0; i + 1 < top->elements && static_cast<int>(standing.top.size()) < topCount; i += 2) {
        PlayerRecord row;
        if (top->element[i]->type != REDIS_REPLY_STRING || top->element[i + 1]->type != REDIS_REPLY_STRING ||
            !SplitMember(Text(top->element[i]), row.deviceId, row.name) || !ParseInt(Text(top->element[i + 1]), score))
            return malformed();
        row.best = static_cast<std::int32_t>(score);
        standing.top.push_back(std::move(row));
    }
    return standing;
}

std::string RedisRankingStore::Describe() const {
    return "redis://" + _address.host + ":" + std::to_string(_address.port);
}

bool RedisRankingStore::Clear(std::string* error) {
    Lease lease(*this);
    redisContext* c = lease.Get(error);
    if (!c) return false;
    ReplyPtr reply = Command(c, {"DEL", kBoard, kPlayers, kNames, kSequence});
    if (reply && reply->type == REDIS_REPLY_INTEGER) return true;
    SetError(error, "redis at " + Describe() + ": cannot clear the ranking");
    return false;
}

}  // namespace Ranking
