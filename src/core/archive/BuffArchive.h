#pragma once
// The saved state of one buff, on a rune or on the role. The buff is rebuilt by its class name
// through the buff factories; its source effect is found again by the uid of the rune ("c") or,
// when that is 0, of the item ("d") that owns it, and the effect's Conf_Effect id ("e").
// Role buffs keep no values: their "f" and "g" are written as null.
// JSON: {"a":"AddDamageBuff","b":7,"c":3,"d":0,"e":1201,"f":[…]|null,"g":[…]|null}.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

namespace Core::Archive {

struct BuffArchive {
    std::string _id;                                   // "a" buff class name
    int _rune = 0;                                     // "b" uid of the carrying rune, 0 for role buffs
    int _effectSourceRune = 0;                         // "c"
    int _effectSourceProps = 0;                        // "d" used when "c" is 0
    int _effect = 0;                                   // "e" Conf_Effect id of the source effect
    std::optional<std::vector<int>> _intPar;           // "f" null for role buffs
    std::optional<std::vector<std::int64_t>> _longPar; // "g" null for role buffs

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, BuffArchive& out, const std::string& path, std::string& error);

    bool operator==(const BuffArchive&) const = default;
};

}  // namespace Core::Archive
