#include "core/rune/RuneBuffDamageData.h"

#include <string>

namespace {

// The exact result, clamped to [0, 2^63 − 1]. Saturating here also covers products that would
// wrap all the way round to a small positive number, where two's-complement wrapping would
// silently shrink a huge damage.
std::int64_t Clamp(__int128 exact) {
    if (exact < 0) return 0;
    if (exact > static_cast<__int128>(RuneBuffDamageData::MaxDamage)) return RuneBuffDamageData::MaxDamage;
    return static_cast<std::int64_t>(exact);
}

}  // namespace

RuneBuffDamageData RuneBuffDamageData::NewInstance(int originDamage) {
    RuneBuffDamageData data;
    data.FinallyDamage = originDamage;
    return data;
}

void RuneBuffDamageData::AddAdditionDamage(std::int64_t addition) {
    FinallyDamage = Clamp(static_cast<__int128>(FinallyDamage.Get()) + addition);
    if (addition <= 0) {
        // −INT64_MIN does not exist as a 64-bit value; the trail shows its magnitude.
        LogString += "- ";
        LogString += std::to_string(static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(addition));
    } else {
        LogString += "+ ";
        LogString += std::to_string(addition);
    }
    LogString += ' ';
}

void RuneBuffDamageData::AddMultiplyDamage(int multiplyRate) {
    FinallyDamage = Clamp(static_cast<__int128>(FinallyDamage.Get()) * multiplyRate);
    LogString += "* ";
    LogString += std::to_string(multiplyRate);
    LogString += ' ';
}
