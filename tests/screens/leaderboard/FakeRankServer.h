#pragma once
// An in-process leaderboard for the game's tests, answering the two requests the way the real
// service does: best pass count per device (a lower submission keeps the record), ties by who
// reached it first, ownRankId −1 for an unknown device, the top 100 rows; errno 101 for a name
// another device holds, 102 for a name outside 2–5 UTF-16 units or only spaces. It can also be
// told to answer garbage or an HTTP error instead. Installed as the HttpClient's embedded handler.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/http/HttpRequest.h"
#include "engine/ui/Utf8.h"

namespace ranktest {

class FakeRankServer {
public:
    enum class Mode { Normal, Garbage, ServerError };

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
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (request.url == "/tarn/queryRank") {
            ++queries;
            return {200, Ranking(body.value("deviceId", "")).dump(), {}};
        }
        if (request.url == "/tarn/beatGames") {
            ++submissions;
            return {200, nlohmann::json{{"errno", Submit(body)}}.dump(), {}};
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

    nlohmann::json Ranking(const std::string& deviceId) const {
        const std::vector<Player> sorted = Sorted();
        nlohmann::json list = nlohmann::json::array();
        int own = -1;
        std::string name;
        int best = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const int rank = static_cast<int>(i) + 1;
            if (i < 100) list.push_back({{"rankId", rank}, {"userId", sorted[i].deviceId}, {"name", sorted[i].name}, {"bgNum", sorted[i].best}});
            if (sorted[i].deviceId == deviceId) {
                own = rank;
                name = sorted[i].name;
                best = sorted[i].best;
            }
        }
        return {{"errno", 0}, {"ownRankId", own}, {"name", name}, {"bgNum", best}, {"bgRankList", list}};
    }

    int Submit(const nlohmann::json& body) {
        const std::string deviceId = body.value("deviceId", "");
        const std::string name = body.value("name", "");
        const int num = body.value("num", 0);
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
