/*
 * Decides range membership from the absolute coordinate differences between two cells. The kinds
 * measured from a source accept every cell when there is no source, while the centre and edge
 * kinds look at the tested cell alone.
 */
#include "core/rune/RuneRange.h"

#include <cstdlib>

#include "framework/common/Logger.h"

namespace {

bool IsCentre(RuneCell cell) { return (cell.x == 1 || cell.x == 2) && (cell.y == 1 || cell.y == 2); }

}  // namespace

bool RuneRange::IsInRange(std::optional<RuneCell> source, RuneCell rune, ConfigData::Conf_EffectRangeType_Enum range) {
    using ConfigData::Conf_EffectRangeType_Enum;
    // Without a source both distances are 0, which would look like the same cell; the cases that
    // use them therefore test `source` first.
    const int dx = source ? std::abs(source->x - rune.x) : 0;
    const int dy = source ? std::abs(source->y - rune.y) : 0;
    switch (range) {
        case Conf_EffectRangeType_Enum::ALL:
            return true;
        case Conf_EffectRangeType_Enum::ONE:
            return !source || (dx == 0 && dy == 0);
        case Conf_EffectRangeType_Enum::CROSS:
            // From (1, 1), cell (1, 2) gives dx 0 and dy 1 and passes; the diagonal (2, 2) gives 1
            // and 1 and fails.
            return !source || (dx == 0 && dy <= 1) || (dy == 0 && dx <= 1);
        case Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME:
            return !source || (dx <= 1 && dy <= 1);
        case Conf_EffectRangeType_Enum::CENTER_4:
            return IsCentre(rune);
        case Conf_EffectRangeType_Enum::EDGE_CIRCLE:
            return !IsCentre(rune);
        case Conf_EffectRangeType_Enum::SELF_ROW:
            return !source || dx == 0;
        case Conf_EffectRangeType_Enum::SELF_COLUMN:
            return !source || dy == 0;
    }
    // 0 is no member but means "no restriction" in the data.
    if (static_cast<int>(range) == 0) return true;
    Logger::ErrorFormat("范围类型超出定义: {0}", static_cast<int>(range));
    return false;
}
