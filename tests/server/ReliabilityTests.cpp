// Crash safety: a load generator submits records while the server is killed with SIGKILL and
// restarted, 20 times over; every submission the server acknowledged must be in the file after.

#include <httplib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "protocol/LeaderboardWire.h"
#include "server/ranking/SqliteRankingStore.h"
#include "support/ChildProcess.h"
#include "support/LoopbackPort.h"
#include "support/TempDirectory.h"

using namespace Protocol;

namespace {

// Submits rising counts for its own devices until stopped; remembers what was acknowledged.
class Submitter {
public:
    explicit Submitter(int id) : _id(id) {}

    void Run(int port, const std::atomic<bool>& stop, int limit) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1);
        client.set_read_timeout(2);
        std::mt19937 random(static_cast<unsigned>(_id * 7919 + port));
        for (int i = 0; i < limit && !stop; ++i) {
            const std::string device = "dev-" + std::to_string(_id) + "-" + std::to_string(random() % 40);
            const int num = ++_sent[device];
            const httplib::Result r = client.Post(std::string(kBeatGamesPath).c_str(),
                                                  ToJson(RequestRankData{device, Name(device), num}),
                                                  kJsonContentType.data());
            if (!r) continue;  // the server is gone: not acknowledged
            const Parsed<SubmitRankResponse> answer = ParseSubmitRankResponse(r->body);
            if (r->status == 200 && answer.Ok() && answer.value->errno_ == "0") {
                acknowledged[device] = num;
                ++count;
            }
        }
    }

    // Five units at most: "r" + thread id + device number.
    static std::string Name(const std::string& device) {
        const std::size_t dash = device.rfind('-');
        return "r" + device.substr(4, device.find('-', 4) - 4) + "x" + device.substr(dash + 1);
    }

    std::map<std::string, int> acknowledged;  // device → highest acknowledged count
    int count = 0;                            // acknowledged submissions

private:
    int _id;
    std::map<std::string, int> _sent;
};

TEST(ReliabilityTest, AcknowledgedSubmissionsSurviveTwentyKills) {
    TempDirectory folder("reliability");
    const std::string data = (folder.Path() / "board.sqlite").string();
    constexpr int kThreads = 4;
    std::vector<std::unique_ptr<Submitter>> submitters;
    for (int t = 0; t < kThreads; ++t) submitters.push_back(std::make_unique<Submitter>(t));
    std::mt19937 random(11);

    for (int round = 0; round < 20; ++round) {
        const int port = LoopbackPort::Free();
        ChildProcess server({RR_SERVER_PROGRAM, "--port", std::to_string(port), "--data", data, "--rate-limit", "0",
                             "--threads", "8"},
                            folder.Path() / "server.log");
        ASSERT_TRUE(LoopbackPort::WaitUntilListening(port, std::chrono::seconds(20))) << server.Output();

        std::atomic<bool> stop = false;
        std::vector<std::thread> threads;
        // Devices carry over between rounds, and their counts go on rising from what was sent.
        for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t, port] { submitters[t]->Run(port, stop, 2000); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 150));
        server.Signal(SIGKILL);  // mid-load, with submissions in flight
        ASSERT_EQ(server.Wait(std::chrono::seconds(10)), 128 + SIGKILL);
        stop = true;
        for (std::thread& thread : threads) thread.join();
    }
    std::map<std::string, int> acknowledged;
    int totalAcknowledged = 0;
    for (const auto& s : submitters) {
        acknowledged.insert(s->acknowledged.begin(), s->acknowledged.end());
        totalAcknowledged += s->count;
    }
    std::cout << "acknowledged submissions: " << totalAcknowledged << " over " << acknowledged.size() << " devices\n";
    ASSERT_GT(totalAcknowledged, 100) << "the load generator hardly got through; the test proves little";

    std::string error;
    auto store = Ranking::SqliteRankingStore::Open(data, &error);
    ASSERT_NE(store, nullptr) << error;
    for (const auto& [device, num] : acknowledged) {
        const std::optional<Ranking::Standing> standing = store->Query(device, 0, &error);
        ASSERT_TRUE(standing) << error;
        EXPECT_GE(standing->ownBest, num) << device;  // a later, unacknowledged one may have landed too
        EXPECT_EQ(standing->ownName, Submitter::Name(device));
    }
}

}  // namespace
