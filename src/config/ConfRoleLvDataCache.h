#pragma once
// Role levels by role: the Conf_RoleLv row for a role and level, and the role's maximum hit points
// at any level. A role's highest-level row is its increment row: from its own level on, its m_maxHp
// is added once per level over the row below it (levels 1–10 with maxHp 500 at 9 and 50 at 10:
// level 10 → 550, level 12 → 650).
//
// Built lazily from the table on first use and kept for the run; static state, reset by tests only.

#include "config/ConfigData/Conf_RoleLv.h"

class ConfRoleLvDataCache {
public:
    // The role's row for `lv`, else the role's highest-level row; null for a role without rows.
    static const ConfigData::Conf_RoleLv_Struct* GetStructByRoleLv(int roleId, int lv);

    // The role's maximum hit points at `lv`. A level below the role's lowest row logs
    // "取不到这个角色(role),这个等级(lv)的数据!" and answers that row's value; a role without rows
    // logs the same and answers 0.
    static int GetMaxHpByRoleLv(int roleId, int lv);

    static void ResetState();
};
