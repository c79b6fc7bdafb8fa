#pragma once
// The value passed through the role's buffs when a monster hits the role: the incoming damage and
// the part the buffs resist. Each buff receives the previous buff's result (BaseRoleBuff::
// HandleGetDamage) and returns a changed copy; the role takes Damage().

#include <algorithm>
#include <cstdint>

struct RoleBuffGetDamageData {
    std::int32_t OriginDamage = 0;
    std::int32_t ResistInjury = 0;

    // max(OriginDamage − ResistInjury, 0), computed without overflow.
    std::int32_t Damage() const {
        const std::int64_t damage = static_cast<std::int64_t>(OriginDamage) - ResistInjury;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(damage, 0, INT32_MAX));
    }
};
