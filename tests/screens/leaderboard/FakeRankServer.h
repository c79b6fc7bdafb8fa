#pragma once
// An in-process leaderboard for the game's tests, answering the two requests the way the real
// service does: best pass count per device (a lower submission keeps the record), ties by who
// reached it first, ownRankId −1 for an unknown device, the top 100 rows; errno 101 for a name
// another device holds, 102 for a name outside 2–5 UTF-16 units or only spaces. It reads and writes
// the shared wire records. It can also be told to answer garbage, a record with a value out of
// range, or an HTTP error instead. Installed as the HttpClient's embedded handler.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "engine/ui/Utf8.h"
#include "protocol/LeaderboardWire.h"

namespace ranktest {

class FakeRankServer {
public:
    enum class Mode { Normal, Garbage, BadValue, ServerError };

    struct Player {
        std::string deviceId;
        std::string name;
        int best = 0;
        int reachedAt = 0;
    };

    Mode mode = Mode::Normal;
    int queries = 0;
    int submissions = 0;

    // `count` players "p1" … named "玩家1" …, the first best, each one kill behind the one before.
    void AddPlayers(int count, int topScore) {
        for (int i = 1; i <= count; ++i) Put("p" + std::to_string(i), "玩家" + std::to_string(i), topScore - i);
    }
    void Put(const std::string& deviceId, const std::string& name, int best) {
        for (Player& player : _players) {
            if (player.deviceId != deviceId) continue;
            player.name = name;
            if (best > player.best) {
                player.best = best;
                player.reachedAt = ++_clock;
            }
            return;
        }
        _players.push_back({deviceId, name, best, ++_clock});
    }
    const Player* Find(const std::string& deviceId) const {
        for (const Player& player : _players) {
            if (player.deviceId == deviceId) return &player;
        }
        return nullptr;
    }

    engine::HttpResponse Handle(const engine::HttpRequest& request) {
        if (mode == Mode::Garbage) return {200, "<html>gateway</html>", {}};
        if (mode == Mode::ServerError) return {500, "{}", {}};
        if (mode == Mode::BadValue) return {200, R"({"errno":0,"ownRankId":-7,"name":"","bgNum":0,"bgRankList":[]})", {}};
        if (request.url == Protocol::kQueryRankPath) {
            const auto body = Protocol::ParseQueryRankRequest(request.body);
            if (!body.Ok()) return {400, "", {}};
            ++queries;
            return {200, Protocol::ToJson(Ranking(body.value->deviceId)), {}};
        }
        if (request.url == Protocol::kBeatGamesPath) {
            const auto body = Protocol::ParseRequestRankData(request.body);
            if (!body.Ok()) return {400, "", {}};
            ++submissions;
            return {200, Protocol::ToJson(Protocol::SubmitRankResponse{std::to_string(Submit(*body.value)), ""}), {}};
        }
        return {404, "", {}};
    }

private:
    std::vector<Player> Sorted() const {
        std::vector<Player> sorted = _players;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Player& a, const Player& b) {
            return a.best != b.best ? a.best > b.best : a.reachedAt < b.reachedAt;
        });
        return sorted;
    }

    Protocol::ResponseRankListData Ranking(const std::string& deviceId) const {
        const std::vector<Player> sorted = Sorted();
        Protocol::ResponseRankListData answer;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const int rank = static_cast<int>(i) + 1;
            if (i < Protocol::kMaxRankRows) answer.bgRankList.push_back({rank, sorted[i].deviceId, sorted[i].name, sorted[i].best});
            if (sorted[i].deviceId == deviceId) {
                answer.ownRankId = rank;
                answer.name = sorted[i].name;
                answer.bgNum = sorted[i].best;
            }
        }
        return answer;
    }

    int Submit(const Protocol::RequestRankData& body) {
        const std::string& deviceId = body.deviceId;
        const std::string& name = body.name;
        const int num = body.num;
        const int length = engine::Utf8::Utf16Length(name);
        if (length < 2 || length > 5 || name.find_first_not_of(' ') == std::string::npos) return 102;
        for (const Player& player : _players) {
            if (player.name == name && player.deviceId != deviceId) return 101;
        }
        Put(deviceId, name, num);
        return 0;
    }

    std::vector<Player> _players;
    int _clock = 0;
};

}  // namespace ranktest
