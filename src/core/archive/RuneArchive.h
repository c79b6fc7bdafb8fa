#pragma once
// The saved state of one rune on the machine: identity, colour, cell, the two counters its face
// shows, and the state of its effects and buffs in their list order. Written by
// BaseRune::CreateArchive; the platform rebuilds the rune from it in three passes.
// JSON: {"a":uid,"b":cid,"c":color,"d":x,"e":y,"f":bullets,"g":rounds,"h":[effects],"i":[buffs]}.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

#include "core/archive/BuffArchive.h"
#include "core/archive/EffectArchive.h"

namespace Core::Archive {

struct RuneArchive {
    int _uid = 0;                              // "a"
    int _cid = 0;                              // "b" Conf_Rune id
    int _colorType = 0;                        // "c" Conf_RuneColorType_Enum value
    int _posX = 0;                             // "d"
    int _posY = 0;                             // "e"
    int _effectNeedBulletNum = 0;              // "f"
    int _effectNeedRoundNum = 0;               // "g"
    std::vector<EffectArchive> _effectArchives; // "h" in the rune's effect order
    std::vector<BuffArchive> _buffArchives;     // "i" in the rune's buff order

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, RuneArchive& out, const std::string& path, std::string& error);

    bool operator==(const RuneArchive&) const = default;
};

}  // namespace Core::Archive
