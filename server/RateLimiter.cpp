/*
 * Keeps one token bucket per address and refills it lazily from the time elapsed at each request,
 * so no timer is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace Server {

bool RateLimiter::Allow(std::string_view address, Clock::time_point now) {
    if (_perSecond <= 0) return true;
    std::lock_guard lock(_mutex);
    auto it = _buckets.find(std::string(address));
    if (it == _buckets.end()) {
        // At most one sweep a second, so a flood of new addresses cannot make every call O(n).
        if (_buckets.size() >= kPruneAt && now - _lastPrune >= std::chrono::seconds(1)) {
            Prune(now);
            _lastPrune = now;
        }
        if (_buckets.size() >= kMaxAddresses) return false;
        // A new address starts with a full bucket, and this request is charged below like any
        // other.
        it = _buckets.emplace(std::string(address), Bucket{_burst, now}).first;
    }
    Bucket& bucket = it->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(_burst, bucket.tokens + std::max(0.0, elapsed) * _perSecond);
    // Saved even when the request is refused, so fractions of a token add up across refusals.
    bucket.updated = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

// Time to earn one token from empty, rounded up: 0.4 per second gives 3 seconds, 20 per second
// gives 1.
int RateLimiter::RetryAfterSeconds() const {
    return _perSecond <= 0 ? 1 : std::max(1, static_cast<int>(std::ceil(1 / _perSecond)));
}

// The caller must hold `_mutex`.
void RateLimiter::Prune(Clock::time_point now) {
    for (auto it = _buckets.begin(); it != _buckets.end();) {
        const double elapsed = std::chrono::duration<double>(now - it->second.updated).count();
        if (it->second.tokens + elapsed * _perSecond >= _burst) it = _buckets.erase(it);
        else ++it;
    }
}

}  // namespace Server
