#pragma once
// The grid geometry behind every range test of the 4 × 4 rune machine: is a cell inside a range
// (Conf_EffectRangeType_Enum) seen from a source cell, or seen from no source at all (an item's
// effect, a spin, a tool check)? Pure functions of cell coordinates; the rune platform answers
// RuneIsInRange through them, the tool-rune lookup uses them without a source.
//
// Coordinates run 0…3 on both axes. SELF_ROW means the same x, SELF_COLUMN the same y (the cell
// views are numbered x + 4 × y). The test looks at coordinates only, not at what the grid holds.

#include <optional>

#include "config/ConfigData/Conf_EffectRangeType.h"
#include "core/rune/RuneCell.h"

class RuneRange {
public:
    // Whether `rune` lies in `range` around `source` (none: no centre cell).
    //   0 or ALL            always
    //   ONE                 the source cell                            (no source: always)
    //   CROSS               the source cell and its four neighbours    (no source: always)
    //   CIRCLE_CONTAINS_ME  the 3 × 3 block around the source          (no source: always)
    //   CENTER_4            the four central cells, whatever the source
    //   EDGE_CIRCLE         the twelve other cells, whatever the source
    //   SELF_ROW            same x as the source                       (no source: always)
    //   SELF_COLUMN         same y as the source                       (no source: always)
    // Any other value is a caller's fault: logged as an error, and the answer is false.
    static bool IsInRange(std::optional<RuneCell> source, RuneCell rune, ConfigData::Conf_EffectRangeType_Enum range);
};
