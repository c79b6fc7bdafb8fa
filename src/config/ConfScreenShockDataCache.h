#pragma once
// Screen-shake steps by damage: the Conf_ScreenShock rows split by who dealt the damage
// (m_damageSource 1 = the role, anything else = the monster), each list sorted by m_maxNum. A hit
// takes the first step whose m_maxNum reaches its damage, or the last step when the damage is
// above them all.
//
// Built lazily on first use and kept for the run; static state, reset by tests only.

#include <cstdint>

#include "config/ConfigData/Conf_ScreenShock.h"

class ConfScreenShockDataCache {
public:
    // The step for `damage` dealt by the role (`sourceIsRole`) or the monster. Null, with an error
    // logged, when that side has no rows.
    static const ConfigData::Conf_ScreenShock_Struct* GetData(bool sourceIsRole, std::int64_t damage);

    static void ResetState();
};
