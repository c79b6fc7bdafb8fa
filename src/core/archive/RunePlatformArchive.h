#pragma once
// The saved machine: every rune in ownership order, the uids the spin ignores and the spin range.
// Written by RunePlatform::CreateArchive. JSON: {"a":[runes],"b":[uids],"c":range}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

#include "core/archive/RuneArchive.h"

namespace Core::Archive {

struct RunePlatformArchive {
    std::vector<RuneArchive> _runeArchives;   // "a"
    std::vector<int> _lottoIgnoreRuneArchives; // "b" rune uids
    int _lottoRange = 0;                       // "c" Conf_EffectRangeType_Enum value

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, RunePlatformArchive& out, const std::string& path, std::string& error);

    bool operator==(const RunePlatformArchive&) const = default;
};

}  // namespace Core::Archive
