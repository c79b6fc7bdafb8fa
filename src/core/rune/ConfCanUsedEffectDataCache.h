#pragma once
// Tool runes: a rune carrying an effect listed in Conf_CanUsedEffect can be used on another rune
// of the machine. The row says which attribute of the target is compared (m_usedToIdType), the
// value it must have (m_usedToID, 0 = any rune) and where the target must lie (m_effectRangeType,
// tested without a source cell, so only CENTER_4 and EDGE_CIRCLE restrict it).
//
// Reads the tables directly; no state of its own.

#include "config/ConfigData/Conf_Rune.h"
#include "config/IRuneInfo.h"

class ConfCanUsedEffectDataCache {
public:
    // Whether any of the record's effects is a tool effect (a generation filter).
    static bool CanUse(const ConfigData::Conf_Rune_Struct& confRune);

    // Whether `toolRune` can be used on `usedRune`, judged by the first of the tool's effects that
    // has a Conf_CanUsedEffect row. FORM_PLATFORM cannot filter targets and an unknown id type is
    // not implemented: both log an error and answer false.
    static bool CanUseTo(const IRuneInfo& toolRune, const IRuneInfo& usedRune);
};
