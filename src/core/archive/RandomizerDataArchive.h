#pragma once
// The randomizer's per-battle state in a save: the weight added to each rune (kept in the order
// the additions were made, since generation walks them in that order) and the item pools opened
// by held items. Written by GameRandomizerData::CreateArchive.
// JSON: {"a":{"1203":5,…},"b":[pool ids]}.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

namespace Core::Archive {

struct RandomizerDataArchive {
    std::vector<std::pair<int, int>> _runeWeightAdditionDic; // "a" rune id → addition, in map order
    std::vector<int> _openingPools;                          // "b"

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, RandomizerDataArchive& out, const std::string& path,
                         std::string& error);

    bool operator==(const RandomizerDataArchive&) const = default;
};

}  // namespace Core::Archive
