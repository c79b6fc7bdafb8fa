#pragma once
// Runes grouped by quality (for the draws) and the merge recipes: a rune whose m_precursorList
// holds exactly two rune ids is what merging those two gives, in either order.
//
// Built lazily from Conf_Rune on first use and kept for the run; static state, reset by tests only.
// When two runes declare the same pair the later row wins (the content checker rejects that data).

#include <vector>

#include "config/ConfigData/Conf_Rune.h"

class ConfRuneDataCache {
public:
    // The runes of `quality` in table order (empty when there are none). The list lives as long as
    // the cache; callers read it, never change it.
    static const std::vector<const ConfigData::Conf_Rune_Struct*>& GetRunesByQuality(ConfigData::Conf_Qualitytype_Enum quality);

    // What merging the two runes gives, whichever order they come in; null when they do not merge.
    static const ConfigData::Conf_Rune_Struct* Merge(int runeId1, int runeId2);

    // Whether the rune is a precursor (first or second) of any recipe.
    static bool CanMerge(int runeId);

    static void ResetState();
};
