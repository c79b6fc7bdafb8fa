#pragma once
// A rune's damage after its buffs: the 64-bit damage (held masked, see OffsetLong) and a text
// trail of the operations applied, for diagnostics. A small value record: BaseRune::CalBuffData
// starts one from the configured base damage and passes it through every buff's HandleDamage.
//
// Arithmetic is exact and the result is clamped to [0, 2^63 − 1]: an overflow saturates at
// 2^63 − 1 (whether or not a wrapped 64-bit result would have turned negative), a negative result
// becomes 0.

#include <cstdint>
#include <string>

#include "core/common/OffsetLong.h"

struct RuneBuffDamageData {
    static constexpr std::int64_t MaxDamage = INT64_MAX;

    OffsetLong FinallyDamage;
    std::string LogString;

    // damage = originDamage, empty trail.
    static RuneBuffDamageData NewInstance(int originDamage);

    // damage + addition. Trail: "+ {0} " for a positive addition, "- {0} " with −addition
    // otherwise (an addition of 0 writes "- 0 ").
    void AddAdditionDamage(std::int64_t addition);
    // damage × multiplyRate. Trail: "* {0} ".
    void AddMultiplyDamage(int multiplyRate);
};
