#include "server/ranking/RankingBoard.h"

#include <algorithm>

namespace Ranking {

RankingBoard::Change RankingBoard::Plan(std::string_view deviceId, std::string_view name, std::int32_t num) {
    Change change;
    const auto owner = _owners.find(name);
    if (owner != _owners.end() && owner->second != deviceId) {
        change.nameTaken = true;
        return change;
    }
    const Entry* entry = Find(deviceId);
    if (!entry || num > entry->best) {
        change.changes = true;
        change.best = num;
        change.reached = _lastSequence + 1;
        return change;
    }
    change.changes = entry->name != name;
    change.best = entry->best;
    change.reached = entry->reached;
    return change;
}

void RankingBoard::Apply(std::string_view deviceId, std::string_view name, std::int32_t best, std::int64_t reached) {
    auto it = _players.find(deviceId);
    if (it == _players.end()) {
        it = _players.emplace(std::string(deviceId), Entry{}).first;
    } else {
        _order.erase(Key{-static_cast<std::int64_t>(it->second.best), it->second.reached});
        _owners.erase(it->second.name);
    }
    it->second = Entry{std::string(name), best, reached};
    _owners[std::string(name)] = std::string(deviceId);
    _order.insert({Key{-static_cast<std::int64_t>(best), reached}, std::string(deviceId)});
    _lastSequence = std::max(_lastSequence, reached);
}

const RankingBoard::Entry* RankingBoard::Find(std::string_view deviceId) const {
    const auto it = _players.find(deviceId);
    return it == _players.end() ? nullptr : &it->second;
}

std::int32_t RankingBoard::PlaceOf(const Entry& entry) const {
    return static_cast<std::int32_t>(_order.order_of_key(Key{-static_cast<std::int64_t>(entry.best), entry.reached})) + 1;
}

std::vector<PlayerRecord> RankingBoard::Top(int count) const {
    std::vector<PlayerRecord> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (auto it = _order.begin(); it != _order.end() && static_cast<int>(rows.size()) < count; ++it) {
        const Entry& entry = _players.find(it->second)->second;
        rows.push_back(PlayerRecord{it->second, entry.name, entry.best});
    }
    return rows;
}

}  // namespace Ranking
