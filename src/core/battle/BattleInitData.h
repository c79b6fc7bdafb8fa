#pragma once
// The start parameters of a battle, set on the BattleManager by the battle scene before the battle
// screen registers its anchors: the role, the position in the monster sequence, and the save to
// resume (none for a new battle; cleared once it has been applied).

#include <memory>

#include "config/ConfigData/Conf_Monster.h"
#include "core/archive/Archive.h"

struct BattleInitData {
    // Conf_Role id; a new battle uses 1.
    int RoleId = 1;
    // 0-based position of the current monster in the monster sequence.
    int MonsterIdIndex = 0;
    // Id of the Conf_Monster row the current monster was made from (written by MonsterConf()).
    int MonsterConfOriginId = 0;
    // The battle to resume, or none.
    std::shared_ptr<Core::Archive::Archive> archive;

    // The monster record for MonsterIdIndex (a configured row, or a synthesised one past the end of
    // the table); stores its source row id into MonsterConfOriginId. Null when the table is unusable.
    const ConfigData::Conf_Monster_Struct* MonsterConf();
};
