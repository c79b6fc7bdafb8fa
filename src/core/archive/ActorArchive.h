#pragma once
// The saved state of the role or of the current monster. The role writes its level, HP and its
// buffs in list order; the monster writes level 0 and a null buff list.
// JSON: {"a":isDie,"b":lv,"c":hp,"d":[buffs]|null}.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

#include "core/archive/BuffArchive.h"

namespace Core::Archive {

struct ActorArchive {
    bool _isDie = false;                                   // "a"
    int _lv = 0;                                           // "b" 0 for the monster
    std::int64_t _hp = 0;                                  // "c"
    std::optional<std::vector<BuffArchive>> _buffArchives; // "d" null for the monster

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, ActorArchive& out, const std::string& path, std::string& error);

    bool operator==(const ActorArchive&) const = default;
};

}  // namespace Core::Archive
