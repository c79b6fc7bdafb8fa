#pragma once
// The saved state of one effect of a rune or an item: its Conf_Effect id and the ints the
// effect chose to keep (empty for effects without state). Written by BaseEffect::CreateArchive,
// read back by BaseEffect::ApplyArchive. JSON: {"a":id,"b":[…]}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Core::Archive {

struct EffectArchive {
    int _id = 0;                // "a"
    std::vector<int> _intPar;   // "b"

    nlohmann::ordered_json ToJson() const;
    // False with a located `error` when a member has the wrong type.
    static bool ReadJson(const nlohmann::ordered_json& json, EffectArchive& out, const std::string& path, std::string& error);

    bool operator==(const EffectArchive&) const = default;
};

inline void to_json(nlohmann::ordered_json& json, const EffectArchive& value) { json = value.ToJson(); }

}  // namespace Core::Archive
