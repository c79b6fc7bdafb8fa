#pragma once
// The saved state of one held item: its effects' state in effect order, its uid, its Conf_Item
// id and the counter effects keep on it. Written by BaseProps::CreateArchive.
// JSON: {"a":[effects],"b":uid,"c":cid,"d":count}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

#include "core/archive/EffectArchive.h"

namespace Core::Archive {

struct PropsArchive {
    std::vector<EffectArchive> _effectArchives; // "a"
    int _uid = 0;                               // "b"
    int _cid = 0;                               // "c" Conf_Item id
    int _count = 0;                             // "d"

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, PropsArchive& out, const std::string& path, std::string& error);

    bool operator==(const PropsArchive&) const = default;
};

}  // namespace Core::Archive
