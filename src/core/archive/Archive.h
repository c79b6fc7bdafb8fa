#pragma once
// One whole battle save, as BattleManager writes it at the start of every role round and the
// battle scene hands back to resume: the counters, the role, the monster, the held items in
// PropsList order, the machine and the randomizer state. Stored by BattleArchiveManager as
// compact JSON with one-letter member names in declaration order:
// {"a":{…},"b":{…},"c":{…},"d":[…],"e":{…},"f":{…}}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ActorArchive.h"
#include "core/archive/ArchiveWriter.h"
#include "core/archive/BattleArchive.h"
#include "core/archive/PropsArchive.h"
#include "core/archive/RandomizerDataArchive.h"
#include "core/archive/RunePlatformArchive.h"

namespace Core::Archive {

struct Archive {
    BattleArchive _battleArchive;                 // "a"
    ActorArchive _roleArchive;                    // "b"
    ActorArchive _monsterArchive;                 // "c"
    std::vector<PropsArchive> _propsArchives;     // "d"
    RunePlatformArchive _runePlatformArchive;     // "e"
    RandomizerDataArchive _randomizerDataArchive; // "f"

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, Archive& out, const std::string& path, std::string& error);

    // The stored text form (compact JSON), written without a JSON tree.
    std::string ToText() const;
    // The save held by `text`, or none with `error` naming what is wrong (not JSON, not an object,
    // or the first member of the wrong type with its path, e.g. "e.a[2].h: 应为数组").
    // Absent members keep their defaults; unknown members are ignored.
    static std::optional<Archive> FromText(std::string_view text, std::string& error);

    bool operator==(const Archive&) const = default;
};

}  // namespace Core::Archive
