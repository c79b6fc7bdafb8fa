#pragma once
// RankData: one row of the leaderboard as the server sends it — place (1 = best; 0 or −1 when the
// player has none), player id, player name and best pass count. A wire record: its JSON members
// are the field names. Reading checks every present member's type and that integers fit 32
// bits; absent members keep their defaults.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct RankData {
    int32_t rankId = 0;
    std::string userId;
    std::string name;
    int32_t bgNum = 0;

    bool operator==(const RankData&) const = default;
};

void to_json(nlohmann::json& json, const RankData& row);
void from_json(const nlohmann::json& json, RankData& row);

namespace WireMembers {

// The member `key` of the object `json` into `out` when present (throws nlohmann's type_error
// on a wrong type or an integer outside 32 bits; the wire reader turns that into a refusal).
void Read(const nlohmann::json& json, const char* key, int32_t& out);
void Read(const nlohmann::json& json, const char* key, std::string& out);
// The object check every record reader starts with.
void RequireObject(const nlohmann::json& json, const char* record);

}  // namespace WireMembers
