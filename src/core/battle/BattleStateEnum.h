#pragma once
// The thirteen states of a running battle, in the order of one round. BattleManager holds the
// current one and announces every change as BattleStateChangedEve; the values are fixed.

#include <string_view>

enum class BattleStateEnum : int {
    BattleInit = 0,
    BeforeRoleRound = 1,
    RoleRound = 2,
    Lotto = 3,
    AfterLotto = 4,
    RoleAttack = 5,
    RoleRoundEnd = 6,
    KilledMonster = 7,
    BeforeMonsterRound = 8,
    MonsterRound = 9,
    MonsterAttack = 10,
    MonsterRoundEnd = 11,
    BattleOver = 12,
};

// The state's name as written in logs ("RoleRound"); "Unknown" for a value outside the set.
std::string_view BattleStateName(BattleStateEnum state);
