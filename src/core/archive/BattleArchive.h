#pragma once
// The battle manager's counters in a save. Written by BattleManager::CreateArchive and restored
// by BattleManager::ApplyArchive; "b" + 1 is also stored as the level to continue.
// JSON: {"a":1,"b":3,"c":4,"d":12,"e":12,"f":3,"g":10,"h":2,"i":false}.

#include <string>

#include <nlohmann/json.hpp>

#include "core/archive/ArchiveWriter.h"

namespace Core::Archive {

struct BattleArchive {
    int _roleId = 0;                     // "a"
    int _monsterIdIndex = 0;             // "b"
    int _monsterConfId = 0;              // "c" source Conf_Monster id of the current monster
    int _roundNumber = 0;                // "d"
    int _killMonsterUsedRoundNumber = 0; // "e"
    int _killMonsterCount = 0;           // "f" plain number in the save
    int _lastObtainRuneRound = 0;        // "g"
    int _lastObtainPropsRound = 0;       // "h"
    bool _isLastHit = false;             // "i"

    void Write(ArchiveWriter& out) const;
    static bool ReadJson(const nlohmann::ordered_json& json, BattleArchive& out, const std::string& path, std::string& error);

    bool operator==(const BattleArchive&) const = default;
};

}  // namespace Core::Archive
