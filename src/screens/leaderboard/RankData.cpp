/*
 * Converts a leaderboard row to and from JSON and supplies the checked member readers that the
 * other wire records use as well. A record's from_json calls RequireObject first, then Read for
 * its members, and a mismatch leaves as a type_error. Members are assigned one by one, so a throw
 * part-way leaves the earlier ones already written.
 */
#include "screens/leaderboard/RankData.h"

#include <limits>

namespace WireMembers {

void RequireObject(const nlohmann::json& json, const char* record) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, std::string(record) + " must be a JSON object", &json);
}

void Read(const nlohmann::json& json, const char* key, int32_t& out) {
    const auto found = json.find(key);
    // An absent key leaves `out` as the caller set it; a key holding null counts as present and
    // fails the type check below.
    if (found == json.end()) return;
    if (!found->is_number_integer())
        throw nlohmann::json::type_error::create(302, std::string("member '") + key + "' must be an integer", &json);
    // Unsigned values are compared as uint64_t, because 18446744073709551615 read as int64_t would
    // turn into -1 and pass. 2147483647 is accepted, 2147483648 throws.
    const bool fits = found->is_number_unsigned() ? found->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                                  : found->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                        found->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw nlohmann::json::type_error::create(302, std::string("member '") + key + "' does not fit 32 bits", &json);
    out = static_cast<int32_t>(found->get<int64_t>());
}

void Read(const nlohmann::json& json, const char* key, std::string& out) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    if (!found->is_string()) throw nlohmann::json::type_error::create(302, std::string("member '") + key + "' must be a string", &json);
    out = found->get<std::string>();
}

}  // namespace WireMembers

void to_json(nlohmann::json& json, const RankData& row) {
    json = {{"rankId", row.rankId}, {"userId", row.userId}, {"name", row.name}, {"bgNum", row.bgNum}};
}

void from_json(const nlohmann::json& json, RankData& row) {
    WireMembers::RequireObject(json, "RankData");
    WireMembers::Read(json, "rankId", row.rankId);
    WireMembers::Read(json, "userId", row.userId);
    WireMembers::Read(json, "name", row.name);
    WireMembers::Read(json, "bgNum", row.bgNum);
}
