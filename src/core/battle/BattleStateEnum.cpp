/*
 * Maps a battle state to a string literal through a single switch; the returned view stays valid
 * for the whole run, so callers may keep it without copying.
 */
#include "core/battle/BattleStateEnum.h"

std::string_view BattleStateName(BattleStateEnum state) {
    // With no default label, compilers that check enum switches can warn when a new state lacks a
    // case.
    switch (state) {
        case BattleStateEnum::BattleInit: return "BattleInit";
        case BattleStateEnum::BeforeRoleRound: return "BeforeRoleRound";
        case BattleStateEnum::RoleRound: return "RoleRound";
        case BattleStateEnum::Lotto: return "Lotto";
        case BattleStateEnum::AfterLotto: return "AfterLotto";
        case BattleStateEnum::RoleAttack: return "RoleAttack";
        case BattleStateEnum::RoleRoundEnd: return "RoleRoundEnd";
        case BattleStateEnum::KilledMonster: return "KilledMonster";
        case BattleStateEnum::BeforeMonsterRound: return "BeforeMonsterRound";
        case BattleStateEnum::MonsterRound: return "MonsterRound";
        case BattleStateEnum::MonsterAttack: return "MonsterAttack";
        case BattleStateEnum::MonsterRoundEnd: return "MonsterRoundEnd";
        case BattleStateEnum::BattleOver: return "BattleOver";
    }
    // Reached when no case matches: the int-based enum can hold 13, for example, through a cast.
    return "Unknown";
}
