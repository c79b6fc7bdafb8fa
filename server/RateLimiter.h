#pragma once
// Per-address request budget: a token bucket of `burst` requests per client address, refilled
// at `perSecond`. The HTTP server asks it before reading a request body and answers 429 when it
// says no.
//
// Memory is bounded: buckets that have refilled completely carry no information and are dropped
// when the table grows past kPruneAt; if it still holds kMaxAddresses busy addresses, an address
// never seen before is refused until some bucket refills (fail closed rather than grow).
// Behind a reverse proxy every request shares the proxy's address: set the limit there instead.
//
// Threads: safe to call from many threads.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kPruneAt = 10000;
    static constexpr std::size_t kMaxAddresses = 100000;

    // `perSecond` 0 turns the limit off.
    RateLimiter(double perSecond, double burst) : _perSecond(perSecond), _burst(burst) {}

    // Takes one request from the address's budget; false when it is spent.
    bool Allow(std::string_view address, Clock::time_point now = Clock::now());
    // Whole seconds until the address has one request again (at least 1).
    int RetryAfterSeconds() const;

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    void Prune(Clock::time_point now);

    double _perSecond;
    double _burst;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
    Clock::time_point _lastPrune{};
};

}  // namespace Server
