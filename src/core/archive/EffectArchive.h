#pragma once
// The saved state of one effect of a rune or an item: its Conf_Effect id and the ints the
// effect chose to keep (empty for effects without state). Written by BaseEffect::CreateArchive,
// read back by BaseEffect::ApplyArchive. JSON: {"a":id,"b":[…]}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

namespace Core::Archive {

struct EffectArchive {
    int _id = 0;                // "a"
    std::vector<int> _intPar;   // "b"

    void Write(ArchiveWriter& out) const;
    // False with a located `error` when a member has the wrong type.
    static bool ReadJson(const nlohmann::ordered_json& json, EffectArchive& out, const std::string& path, std::string& error);

    bool operator==(const EffectArchive&) const = default;
};

}  // namespace Core::Archive
