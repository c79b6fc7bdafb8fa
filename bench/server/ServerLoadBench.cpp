// Load benchmark of runereel-server on loopback: seeds a ranking of N players, starts the server
// on it, and drives it at a constant request rate with a load generator of our own on libcurl's
// multi interface. Reports the achieved throughput and the latency percentiles, measured from
// the moment each request was due (so a server that falls behind shows its queueing delay rather
// than hiding it).
//
//   server_load_bench --store sqlite --players 100000 --rate 5000 --seconds 10
//   server_load_bench --store redis --players 1000000 --rate 20000 --seconds 10
//
// Mix: 90 % ranking queries for random players, 10 % submissions of a random count for a random
// player (some raise a record, most do not). The Redis store runs on a private redis-server
// without persistence. Bounded: at most 60 s of load and 200,000 requests a second.

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/LeaderboardWire.h"
#include "server/ranking/RedisRankingStore.h"
#include "server/ranking/SqliteRankingStore.h"
#include "support/ChildProcess.h"
#include "support/LoopbackPort.h"

namespace {

using Clock = std::chrono::steady_clock;

// ParseSettings checks the limits between these values. The defaults give each generator 64 / 4 =
// 16 connections and leave the server more threads (96) than there are connections.
struct Settings {
    std::string store = "sqlite";
    int players = 100000;
    double rate = 5000;
    double seconds = 10;
    int connections = 64;
    int generators = 4;
    int serverThreads = 96;
};

// "p" + the index in base 36: unique, and at most 5 UTF-16 units for up to 1,679,616 players.
std::string PlayerName(int index) {
    // Digits come out lowest first and are inserted at the front: 100 gives 's' (28), then '2',
    // hence "p2s". The do-while makes index 0 yield "p0" instead of a bare "p".
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[index % 36]);
        index /= 36;
    } while (index > 0);
    return "p" + digits;
}
// Seeding and load both build ids here, so requests name players that the store already holds.
std::string PlayerId(int index) { return "bench-device-" + std::to_string(index); }

// Fills the store with `players` records through its own Submit, from many threads so the
// SQLite store's group commit can batch them.
bool Seed(Ranking::RankingStore& store, int players, int threads) {
    // Shared counter that hands each index to exactly one worker. Every worker overshoots once to
    // find the end, so it finishes above `players`.
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // A fixed seed per thread repeats the sequence of counts, but which player gets which
            // count still depends on how the threads interleave.
            std::mt19937 random(static_cast<unsigned>(t + 1));
            std::string error;
            // A failure in one worker stops the others before their next submission; those already
            // under way finish first.
            for (int i = next++; i < players && !failed; i = next++) {
                // Anything but Recorded counts as a failure, so the store has to accept every
                // seeded count as a new record.
                if (store.Submit(PlayerId(i), PlayerName(i), static_cast<int>(random() % 1000), &error) !=
                    Ranking::SubmitResult::Recorded) {
                    std::fprintf(stderr, "seeding failed: %s\n", error.c_str());
                    failed = true;
                }
            }
        });
    }
    for (std::thread& w : workers) w.join();
    return !failed;
}

// Result of one generator's run. Latencies are kept for failed requests as well as successful
// ones, so there are ok + failed of them, in microseconds.
struct Outcome {
    std::vector<std::uint32_t> latenciesUs;
    long ok = 0;
    long failed = 0;
};

// Returning the full byte count tells libcurl the data was consumed; a smaller number would abort
// the transfer. Without a callback the answers would go to stdout and mix with the JSON result.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// One generator thread: `connections` reusable handles on one multi handle, requests due every
// 1/rate seconds from `start` until `end`.
class Generator {
public:
    // The interval is cut to whole nanoseconds: a total rate of 5000 over 4 generators is 1250 a
    // second each, or 800,000 ns between requests.
    Generator(std::string base, int connections, double rate, unsigned seed, int players)
        : _base(std::move(base)), _interval(std::chrono::nanoseconds(static_cast<long>(1e9 / rate))), _random(seed),
          _players(players) {
        _multi = curl_multi_init();
        _headers = curl_slist_append(nullptr, "Content-Type: application/json;charset=utf-8");
        // A header name with no value removes that header, so libcurl does not hold a body back
        // waiting for "100 Continue".
        _headers = curl_slist_append(_headers, "Expect:");
        // Sized once and not resized afterwards: each easy handle stores the address of its
        // element, which a reallocation would leave dangling.
        _connections.resize(static_cast<std::size_t>(connections));
        for (Connection& c : _connections) {
            c.easy = curl_easy_init();
            curl_easy_setopt(c.easy, CURLOPT_HTTPHEADER, _headers);
            curl_easy_setopt(c.easy, CURLOPT_WRITEFUNCTION, Discard);
            // Bounds a stalled request: it ends as failed after five seconds, which also lets Run
            // finish when the server stops answering.
            curl_easy_setopt(c.easy, CURLOPT_TIMEOUT_MS, 5000L);
            // Keeps libcurl from using signals for timeouts, which is required when several
            // threads run transfers.
            curl_easy_setopt(c.easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c.easy, CURLOPT_PRIVATE, &c);
        }
    }
    // The header list goes last because libcurl keeps a pointer to it and does not copy it. Run
    // returns with no transfer active, so the easy handles are already detached from the multi
    // handle.
    ~Generator() {
        for (Connection& c : _connections) curl_easy_cleanup(c.easy);
        curl_multi_cleanup(_multi);
        curl_slist_free_all(_headers);
    }

    // Each pass queues what has come due, sends on idle connections, lets libcurl work, then
    // collects finished transfers. The schedule does not depend on the answers, so a slow server
    // cannot lower the offered load. Ten seconds at 800 µs make 12,500 requests per generator.
    Outcome Run(Clock::time_point start, Clock::time_point end) {
        Outcome outcome;
        Clock::time_point next = start;
        // Due times that found no idle connection yet, oldest first. A request keeps its original
        // time while it waits, so the wait counts towards its latency.
        std::deque<Clock::time_point> due;
        int busy = 0;
        while (true) {
            const Clock::time_point now = Clock::now();
            // Catches up on all intervals that passed since the last pass; after a 3 ms delay at
            // 800 µs, three or four requests are queued at once.
            while (next <= now && next < end) {
                due.push_back(next);
                next += _interval;
            }
            for (Connection& c : _connections) {
                if (due.empty()) break;
                if (c.busy) continue;
                Send(c, due.front());
                due.pop_front();
                ++busy;
            }
            // Leaves only when the schedule is over, the backlog is sent and every answer is in,
            // so a run can last well past `end`.
            if (busy == 0 && due.empty() && next >= end) break;
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Connection* c = nullptr;
                // Recovers the Connection stored with CURLOPT_PRIVATE; libcurl hands the pointer
                // back through a char**.
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&c));
                long status = 0;
                curl_easy_getinfo(c->easy, CURLINFO_RESPONSE_CODE, &status);
                if (message->data.result == CURLE_OK && status == 200) ++outcome.ok;
                else ++outcome.failed;
                const auto latency = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - c->due);
                outcome.latenciesUs.push_back(static_cast<std::uint32_t>(latency.count()));
                // Comes after the last use of `message`, which removal invalidates. The handle
                // must be detached before Send can add it again; the multi handle keeps the
                // network connection open for reuse.
                curl_multi_remove_handle(_multi, c->easy);
                c->busy = false;
                --busy;
            }
            // Wakes on any answer, else after a millisecond to send what has come due meanwhile. A
            // shorter wait would spin a core per generator — taken from the server it measures —
            // while the due times still count the delay of sending late.
            curl_multi_poll(_multi, nullptr, 0, 1, nullptr);
        }
        return outcome;
    }

private:
    // One reusable request slot. While `busy` is set its handle belongs to the multi handle, and
    // `body` must stay unchanged.
    struct Connection {
        CURL* easy = nullptr;
        bool busy = false;
        Clock::time_point due;
        std::string url;
        std::string body;
    };

    // Prepares and queues one request on an idle connection; the transfer itself advances in Run's
    // curl_multi_perform. `due` is the scheduled time, not the current one.
    void Send(Connection& c, Clock::time_point due) {
        const int player = static_cast<int>(_random() % static_cast<unsigned>(_players));
        if (_random() % 10 == 0) {
            c.url = _base + std::string(Protocol::kBeatGamesPath);
            c.body = Protocol::ToJson(Protocol::RequestRankData{PlayerId(player), PlayerName(player),
                                                                static_cast<std::int32_t>(_random() % 1000)});
        } else {
            c.url = _base + std::string(Protocol::kQueryRankPath);
            c.body = Protocol::ToJson(Protocol::QueryRankRequest{PlayerId(player)});
        }
        curl_easy_setopt(c.easy, CURLOPT_URL, c.url.c_str());
        // libcurl does not copy this buffer, which is why the body lives in the Connection and not
        // in a local variable. Setting it also makes the request a POST.
        curl_easy_setopt(c.easy, CURLOPT_POSTFIELDS, c.body.c_str());
        curl_easy_setopt(c.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(c.body.size()));
        c.due = due;
        c.busy = true;
        curl_multi_add_handle(_multi, c.easy);
    }

    std::string _base;
    std::chrono::nanoseconds _interval;
    std::mt19937 _random;
    int _players;
    CURLM* _multi;
    curl_slist* _headers;
    std::vector<Connection> _connections;
};

// Accepts a number only if it fills the whole argument: "100x" and an empty string fail, and "5e3"
// is 5000 for a double but fails for an int.
template <class T>
bool ParseValue(const char* text, T& value) {
    const std::string_view s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// Reads option and value pairs over the defaults; a repeated option takes its last value. Returns
// false on an unknown option, a malformed number or a value out of range.
bool ParseSettings(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        bool ok = true;
        if (option == "--store") s.store = argv[i + 1];
        else if (option == "--players") ok = ParseValue(argv[i + 1], s.players);
        else if (option == "--rate") ok = ParseValue(argv[i + 1], s.rate);
        else if (option == "--seconds") ok = ParseValue(argv[i + 1], s.seconds);
        else if (option == "--connections") ok = ParseValue(argv[i + 1], s.connections);
        else if (option == "--generators") ok = ParseValue(argv[i + 1], s.generators);
        else if (option == "--server-threads") ok = ParseValue(argv[i + 1], s.serverThreads);
        else ok = false;
        if (!ok) return false;
    }
    // The program name plus whole pairs makes argc odd, so a trailing option without a value is
    // caught here. 1,679,616 is 36^4, the four digits PlayerName may use. Each generator needs at
    // least one connection, or its backlog would never drain and Run would not return. A rate of
    // "nan" parses but fails the comparisons.
    return argc % 2 == 1 && (s.store == "sqlite" || s.store == "redis") && s.players >= 1 && s.players <= 1679616 &&
           s.rate > 0 && s.rate <= 200000 && s.seconds > 0 && s.seconds <= 60 && s.generators >= 1 &&
           s.connections >= s.generators && s.serverThreads >= s.connections;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!ParseSettings(argc, argv, settings)) {
        std::fprintf(stderr,
                     "usage: server_load_bench [--store sqlite|redis] [--players N] [--rate R] [--seconds S]\n"
                     "                         [--connections C] [--generators G] [--server-threads T]\n");
        return 2;
    }
    // The process id keeps benchmarks running at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("runereel-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // Stays null for SQLite. Declared ahead of the server so that, on any return, the server
    // object is destroyed first.
    std::unique_ptr<ChildProcess> redis;
    std::vector<std::string> storeOptions;
    std::string error;
    const auto seedStart = Clock::now();
    // The store object lives only in this block, so it is closed before the server opens the same
    // file.
    if (settings.store == "sqlite") {
        const std::filesystem::path file = folder / "board.sqlite";
        auto store = Ranking::SqliteRankingStore::Open(file, &error);
        if (!store || !Seed(*store, settings.players, 128)) {
            std::fprintf(stderr, "cannot seed %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        storeOptions = {"--data", file.string()};
    } else {
        const int redisPort = LoopbackPort::Free();
        // An empty save rule and no append-only file leave the data in memory alone, so this
        // process has to run from seeding until the load ends.
        redis = std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/bin/redis-server", "--port", std::to_string(redisPort), "--bind", "127.0.0.1",
                                     "--save", "", "--appendonly", "no", "--dir", folder.string()},
            folder / "redis.log");
        if (!LoopbackPort::WaitUntilListening(redisPort, std::chrono::seconds(10))) {
            std::fprintf(stderr, "redis-server did not start\n");
            return 1;
        }
        auto store = Ranking::RedisRankingStore::Open({"127.0.0.1", redisPort}, 4, std::chrono::milliseconds(0), &error);
        if (!store || !Seed(*store, settings.players, 32)) {
            std::fprintf(stderr, "cannot seed redis: %s\n", error.c_str());
            return 1;
        }
        storeOptions = {"--store", "redis://127.0.0.1:" + std::to_string(redisPort)};
    }
    // Includes opening the store and, for Redis, starting its process.
    const double seedSeconds = std::chrono::duration<double>(Clock::now() - seedStart).count();

    const int port = LoopbackPort::Free();
    std::vector<std::string> serverArgv = {RR_SERVER_PROGRAM, "--port", std::to_string(port), "--rate-limit", "0",
                                           "--threads", std::to_string(settings.serverThreads)};
    serverArgv.insert(serverArgv.end(), storeOptions.begin(), storeOptions.end());
    ChildProcess server(serverArgv, folder / "server.log");
    if (!LoopbackPort::WaitUntilListening(port, std::chrono::seconds(60))) {
        std::fprintf(stderr, "runereel-server did not start:\n%s\n", server.Output().c_str());
        return 1;
    }

    // Must run before the first handle is created, and here also before any generator thread
    // exists.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::vector<std::unique_ptr<Generator>> generators;
    // The division drops a remainder: 66 connections over 4 generators open 64. Different seeds
    // keep the generators from requesting the same players in step.
    for (int g = 0; g < settings.generators; ++g)
        generators.push_back(std::make_unique<Generator>(base, settings.connections / settings.generators,
                                                         settings.rate / settings.generators,
                                                         static_cast<unsigned>(g + 1), settings.players));
    // One second of warm-up at the same rate fills connection and page caches; it is not counted.
    for (const bool counted : {false, true}) {
        const double seconds = counted ? settings.seconds : 1.0;
        // A start slightly ahead gives all threads time to launch, so the first requests are not
        // overdue already. All generators share this one origin.
        const auto start = Clock::now() + std::chrono::milliseconds(20);
        const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        // One slot per generator, allocated up front: each thread writes its own, and they are
        // read after the joins, so no lock is needed.
        std::vector<Outcome> outcomes(generators.size());
        std::vector<std::thread> threads;
        for (std::size_t g = 0; g < generators.size(); ++g)
            threads.emplace_back([&, g] { outcomes[g] = generators[g]->Run(start, end); });
        for (std::thread& t : threads) t.join();
        // The warm-up's outcomes are dropped, but its open connections and random state carry over
        // into the counted run.
        if (!counted) continue;

        // Runs until the last answer, not until `end`: 50,000 requests that need 12 s instead of
        // 10 report about 4,167 a second.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Percentiles of separate generators cannot be combined, so the raw latencies are merged
        // and sorted first.
        Outcome all;
        for (Outcome& o : outcomes) {
            all.ok += o.ok;
            all.failed += o.failed;
            all.latenciesUs.insert(all.latenciesUs.end(), o.latenciesUs.begin(), o.latenciesUs.end());
        }
        std::sort(all.latenciesUs.begin(), all.latenciesUs.end());
        // Picks the sample at index p × n: of 50,000, p50 is index 25,000, and p = 1 is capped to
        // 49,999, the maximum. The empty case returns early because size() - 1 would wrap around.
        // Microseconds become milliseconds.
        const auto percentile = [&](double p) {
            if (all.latenciesUs.empty()) return 0.0;
            const std::size_t i = std::min(all.latenciesUs.size() - 1, static_cast<std::size_t>(p * all.latenciesUs.size()));
            return all.latenciesUs[i] / 1000.0;
        };
        std::printf("{\"store\":\"%s\",\"players\":%d,\"seedSeconds\":%.1f,\"targetRate\":%.0f,\"seconds\":%.1f,"
                    "\"throughput\":%.0f,\"ok\":%ld,\"failed\":%ld,\"p50ms\":%.2f,\"p99ms\":%.2f,\"maxms\":%.2f}\n",
                    settings.store.c_str(), settings.players, seedSeconds, settings.rate, elapsed,
                    (all.ok + all.failed) / elapsed, all.ok, all.failed, percentile(0.50), percentile(0.99),
                    percentile(1.0));
    }
    // The generators' handles must be freed before libcurl's global state is.
    generators.clear();
    curl_global_cleanup();
    // The server is asked to stop and waited for while Redis is still up, so it does not lose its
    // store during shutdown. The folder goes last, once nothing should be writing there.
    server.Signal(SIGTERM);
    server.Wait(std::chrono::seconds(20));
    redis.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
