#pragma once
// The HTTP face of the service: the two leaderboard requests (RankingService), the analytics
// token endpoint (TokenService) and the event ingest endpoint (EventLog), with the limits every
// request passes first:
//   - per-address rate limit (RateLimiter) before the body is read → 429 with Retry-After;
//   - bodies over Protocol::kMaxRequestBytes → 413 (the JSON limits follow in the parsers);
//   - read and write time-outs of 5 s and at most 1000 requests per kept-alive connection.
// Each connection is served by one thread of the pool while it is open.
//
// Lifetime: owns nothing it is given; the store, tokens and log must outlive it. Run blocks until
// Stop (callable from any thread, e.g. the signal waiter); requests in flight are finished.

#include <memory>
#include <string>

#include "server/EventLog.h"
#include "server/RateLimiter.h"
#include "server/TokenService.h"
#include "server/ranking/RankingService.h"

namespace httplib {
class Server;
}

namespace Server {

class LeaderboardServer {
public:
    struct Settings {
        double ratePerSecond = 20;
        int threads = 8;
    };

    // `tokens` and `events` are null when analytics is not configured (its endpoints answer 503).
    LeaderboardServer(Ranking::RankingStore& store, TokenService* tokens, EventLog* events, Settings settings);
    ~LeaderboardServer();

    // Binds to host:port (port 0: any free port); the bound port, or -1 when it cannot bind.
    int Bind(const std::string& host, int port);
    // Serves until Stop; false when serving failed.
    bool Run();
    void Stop();

private:
    void Routes();

    Ranking::RankingService _ranking;
    TokenService* _tokens;
    EventLog* _events;
    RateLimiter _limiter;
    std::unique_ptr<httplib::Server> _http;
    int _listenSocket = -1;
};

}  // namespace Server
