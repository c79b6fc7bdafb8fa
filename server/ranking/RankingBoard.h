#pragma once
// The whole ranking held in memory with places answered in O(log n): the read side of
// SqliteRankingStore, which loads it from its file at open and applies every durable change to
// it. Not thread-safe by itself; the store guards it.
//
// Order: best count descending, then `reached` ascending. `reached` is a sequence number the
// owner hands out (NextSequence) whenever a record rises, so equal counts keep arrival order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include "server/ranking/RankingStore.h"

namespace Ranking {

class RankingBoard {
public:
    struct Entry {
        std::string name;
        std::int32_t best = 0;
        std::int64_t reached = 0;
    };

    struct Submission {
        std::string deviceId;
        std::string name;
        std::int32_t num = 0;
    };

    // What a submission will do, decided before it is written.
    struct Change {
        bool nameTaken = false;
        bool changes = false;      // false: the record already says exactly this
        std::int32_t best = 0;     // the record's count afterwards
        std::int64_t reached = 0;  // the record's sequence afterwards
    };

    // The changes of a batch of submissions applied one after another, each seeing the ones
    // before it, without touching the board (it changes only once the batch is durable).
    std::vector<Change> Plan(const std::vector<Submission>& batch) const;
    // Applies a planned change (also used to load rows from the file).
    void Apply(std::string_view deviceId, std::string_view name, std::int32_t best, std::int64_t reached);

    const Entry* Find(std::string_view deviceId) const;
    // 1-based place of a device that has a record.
    std::int32_t PlaceOf(const Entry& entry) const;
    std::vector<PlayerRecord> Top(int count) const;
    std::size_t Size() const { return _players.size(); }

private:
    using Key = std::pair<std::int64_t, std::int64_t>;  // (-best, reached)
    using Order = __gnu_pbds::tree<Key, std::string, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;

    Map<Entry> _players;            // device id → record
    Map<std::string> _owners;       // name → device id
    Order _order;                   // ranking order → device id
    std::int64_t _lastSequence = 0;
};

}  // namespace Ranking
