#pragma once
// The analytics token service: checks signed token requests and hands out short-lived
// credentials, and later checks those credentials on event batches.
//
// ---- Token requests ----------------------------------------------------------------------------
// A request is accepted when, in this order: its headers have the right form; its timestamp is
// within ±kTimestampWindowSeconds of the server clock; its signature equals MD5(appId + secret +
// timestamp + nonce) under a constant-time compare (and the app id is ours); and its
// (timestamp, nonce) pair has not been accepted before. Only signed requests are remembered, so
// nobody without the secret can fill the replay memory. A pair is forgotten once its timestamp
// has left the window, after which the timestamp check alone refuses it.
//
// ---- Credentials -------------------------------------------------------------------------------
// AccessKeyId: 24 random letters and digits; AccessKeySecret: 30; Expiration: now + the token
// lifetime. SecurityToken is "<expiry Unix seconds>.<HMAC-SHA256(secret, id and expiry)>", so any
// server holding the same secret can check it without shared state, and it survives restarts.
// The secret is never logged and never leaves this object.
//
// Threads: safe to call from many threads.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>

#include "protocol/AnalyticsWire.h"

namespace Server {

struct TokenAnswer {
    int status = 200;  // HTTP status, the same as the answer's code
    Protocol::AppEventsResponse response;
};

class TokenService {
public:
    static constexpr std::size_t kMaxRememberedNonces = 1000000;

    TokenService(std::string appId, std::string appSecret, std::int64_t lifetimeSeconds);

    // `nowMs`: the server clock in Unix milliseconds (a parameter so tests can move it).
    TokenAnswer Issue(const std::string& appId, const std::string& timestamp, const std::string& nonce,
                      const std::string& signature, std::int64_t nowMs);
    // Whether an event batch's credentials were issued by a server with this secret and have not
    // expired.
    bool Verify(const std::string& accessKeyId, const std::string& securityToken, std::int64_t nowMs) const;

    static std::int64_t NowMs();

private:
    std::string SecurityToken(const std::string& accessKeyId, std::int64_t expiry) const;
    static TokenAnswer Refuse(int code, std::string message);
    // Records a signed pair; Full when the memory holds kMaxRememberedNonces live pairs.
    enum class Memory { Fresh, Seen, Full };
    Memory Remember(const std::string& timestamp, const std::string& nonce, std::int64_t timestampMs, std::int64_t nowMs);

    std::string _appId;
    std::string _appSecret;
    std::int64_t _lifetimeSeconds;
    std::mutex _mutex;
    std::unordered_set<std::string> _seen;                   // "timestamp:nonce"
    std::multimap<std::int64_t, std::string> _forgetAt;      // when (Unix ms) → pair
};

}  // namespace Server
