/*
 * Keeps three indexes over the same records: by device, by name and by ranking order. Plan works
 * out a batch's outcome against a private overlay and leaves the board alone; Apply then changes
 * the indexes one record at a time. Apply is to be called in the planned order, so that a name is
 * given up before its next owner claims it.
 */
#include "server/ranking/RankingBoard.h"

#include <algorithm>

namespace Ranking {

std::vector<RankingBoard::Change> RankingBoard::Plan(const std::vector<Submission>& batch) const {
    // The batch's own effects, consulted before the board: records it changed and names it
    // claimed or freed ("" = freed).
    Map<Entry> records;
    Map<std::string> owners;
    std::int64_t lastSequence = _lastSequence;
    const auto recordOf = [&](const std::string& deviceId) -> const Entry* {
        const auto it = records.find(deviceId);
        // A record changed earlier in the batch hides the board's older one.
        return it != records.end() ? &it->second : Find(deviceId);
    };
    const auto ownerOf = [&](const std::string& name) -> std::string_view {
        if (const auto it = owners.find(name); it != owners.end()) return it->second;
        const auto it = _owners.find(name);
        return it == _owners.end() ? std::string_view{} : std::string_view(it->second);
    };

    std::vector<Change> changes;
    changes.reserve(batch.size());
    for (const Submission& s : batch) {
        Change change;
        const std::string_view owner = ownerOf(s.name);
        // A taken name rejects the whole submission, so a higher count sent with it is not
        // recorded either.
        if (!owner.empty() && owner != s.deviceId) {
            change.nameTaken = true;
            changes.push_back(change);
            continue;
        }
        const Entry* record = recordOf(s.deviceId);
        // An equal count does not rise, so the record keeps its earlier sequence and its place
        // among ties.
        if (!record || s.num > record->best) {
            change = Change{false, true, s.num, ++lastSequence};
        } else {
            // A lower or equal count can still rename: with best 50, sending 30 under a new name
            // keeps 50 and the old sequence.
            change = Change{false, record->name != s.name, record->best, record->reached};
        }
        if (change.changes) {
            // Frees the old name for later submissions in this batch. It must run before records
            // is overwritten below, because `record` may point into that map.
            if (record && record->name != s.name) owners[record->name] = "";
            owners[s.name] = s.deviceId;
            records[s.deviceId] = Entry{s.name, change.best, change.reached};
        }
        changes.push_back(change);
    }
    return changes;
}

void RankingBoard::Apply(std::string_view deviceId, std::string_view name, std::int32_t best, std::int64_t reached) {
    auto it = _players.find(deviceId);
    if (it == _players.end()) {
        it = _players.emplace(std::string(deviceId), Entry{}).first;
    } else {
        // The old key and name are computed from the stored entry, so both must go before it is
        // overwritten; otherwise the device would keep a stale row in the order.
        _order.erase(Key{-static_cast<std::int64_t>(it->second.best), it->second.reached});
        _owners.erase(it->second.name);
    }
    it->second = Entry{std::string(name), best, reached};
    _owners[std::string(name)] = std::string(deviceId);
    // Keys are unique in the tree, so two devices with equal best and equal `reached` would
    // collide; the sequence must differ between them.
    _order.insert({Key{-static_cast<std::int64_t>(best), reached}, std::string(deviceId)});
    // Taking the maximum lets rows load in any order, and the next Plan still numbers above them
    // all.
    _lastSequence = std::max(_lastSequence, reached);
}

const RankingBoard::Entry* RankingBoard::Find(std::string_view deviceId) const {
    const auto it = _players.find(deviceId);
    return it == _players.end() ? nullptr : &it->second;
}

std::int32_t RankingBoard::PlaceOf(const Entry& entry) const {
    // order_of_key counts the strictly smaller keys. With counts 90, 70, 70, the later 70 has two
    // before it and gets place 3.
    return static_cast<std::int32_t>(_order.order_of_key(Key{-static_cast<std::int64_t>(entry.best), entry.reached})) + 1;
}

std::vector<PlayerRecord> RankingBoard::Top(int count) const {
    std::vector<PlayerRecord> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    // A count of zero or less yields no rows.
    for (auto it = _order.begin(); it != _order.end() && static_cast<int>(rows.size()) < count; ++it) {
        const Entry& entry = _players.find(it->second)->second;
        rows.push_back(PlayerRecord{it->second, entry.name, entry.best});
    }
    return rows;
}

}  // namespace Ranking
