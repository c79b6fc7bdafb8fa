// runereel-server: start-up, signals and shut-down; everything else lives in the classes beside.

#include <pthread.h>
#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <thread>

#include "server/EventLog.h"
#include "server/LeaderboardServer.h"
#include "server/ServerOptions.h"
#include "server/TokenService.h"
#include "server/ranking/RedisRankingStore.h"
#include "server/ranking/SqliteRankingStore.h"

namespace {

// Returns null with `error` set on a bad store URL. A non-empty storeUrl wins, and dataFile is
// then ignored.
std::unique_ptr<Ranking::RankingStore> OpenStore(const Server::ServerOptions& options, std::string* error) {
    if (options.storeUrl.empty()) return Ranking::SqliteRankingStore::Open(options.dataFile, error);
    const std::optional<Ranking::RedisAddress> address = Ranking::RedisAddress::Parse(options.storeUrl);
    if (!address) {
        *error = "--store: expected redis://HOST:PORT, got " + options.storeUrl;
        return nullptr;
    }
    // The top rows may lag other servers' submissions by this much (see RedisRankingStore.h).
    // A few pipelined connections serve any number of request threads; more would only split
    // the batches Redis answers in one go.
    constexpr int kRedisConnections = 4;
    // The default 8 threads share 4 connections, while 2 threads get 2.
    return Ranking::RedisRankingStore::Open(*address, std::min(options.threads, kRedisConnections),
                                            std::chrono::seconds(1), error);
}

}  // namespace

int main(int argc, char** argv) {
    // Logging goes to stderr, which leaves stdout to the help and version text.
    spdlog::set_default_logger(spdlog::stderr_color_mt("runereel-server"));
    std::string error;
    const std::optional<Server::ServerOptions> options = Server::ServerOptions::Parse(argc, argv, &error);
    if (!options) {
        spdlog::error("{}", error);
        // Exit code 2 marks a bad command line; the start-up failures further down return 1.
        return 2;
    }
    if (options->help) {
        std::fputs(Server::ServerOptions::HelpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("runereel-server %s\n", RR_VERSION);
        return 0;
    }

    // Signals are taken by one waiting thread, so the stop runs outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit this mask, so it must be set before the store, the server or the waiter
    // can start any. Otherwise SIGTERM could reach a thread that has it unblocked and end the
    // process by its default action, skipping the orderly stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a connection the client has closed fails with an error
    // instead of killing the process.
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Ranking::RankingStore> store = OpenStore(*options, &error);
    if (!store) {
        spdlog::error("{}", error);
        return 1;
    }
    std::string secret;
    if (!options->LoadAppSecret(secret, &error)) {
        spdlog::error("{}", error);
        return 1;
    }
    std::unique_ptr<Server::TokenService> tokens;
    std::unique_ptr<Server::EventLog> events;
    // tokens and events are either both set or both null from here on; the start-up log line
    // relies on that when it reads events after testing tokens. An app id without a secret leaves
    // analytics off.
    if (!secret.empty()) {
        if (options->appId.empty()) {
            spdlog::error("an app secret is configured but no app id (--app-id or RUNEREEL_APP_ID)");
            return 1;
        }
        tokens = std::make_unique<Server::TokenService>(options->appId, secret, options->tokenLifetimeSeconds);
        events = Server::EventLog::Open(options->eventsFile, &error);
        if (!events) {
            spdlog::error("{}", error);
            return 1;
        }
    }

    Server::LeaderboardServer server(*store, tokens.get(), events.get(),
                                     Server::LeaderboardServer::Settings{options->ratePerSecond, options->threads});
    const int port = server.Bind(options->host, options->port);
    if (port < 0) {
        spdlog::error("cannot listen on {}:{}", options->host, options->port);
        return 1;
    }
    spdlog::info("runereel-server {} listening on http://{}:{} with store {}; analytics {}", RR_VERSION,
                 options->host, port, store->Describe(),
                 tokens ? "on for app " + options->appId + ", events to " + events->File().string() : "off");

    std::atomic<bool> stopped = false;
    std::thread waiter([&] {
        // The 200 ms timeout bounds how long the waiter needs to notice `stopped` when Run returns
        // without a signal.
        const timespec poll{0, 200'000'000};
        while (!stopped) {
            // On a timeout this yields -1, which matches neither signal, so the loop tests
            // `stopped` again.
            const int signal = sigtimedwait(&stopSignals, nullptr, &poll);
            if (signal == SIGTERM || signal == SIGINT) {
                spdlog::info("stopping on {}", signal == SIGTERM ? "SIGTERM" : "SIGINT");
                server.Stop();
                return;
            }
        }
    });
    const bool served = server.Run();
    // Must be set before the join: if Run ended by itself, no signal may ever come and the waiter
    // would loop forever.
    stopped = true;
    waiter.join();
    // The store is released only after Run has returned and the waiter is joined, so its closing
    // comes before the last log line.
    store.reset();
    spdlog::info("stopped");
    return served ? 0 : 1;
}
