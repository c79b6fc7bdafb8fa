#pragma once
// Named three-rune combinations: the Conf_CombineSkill row whose three parts are all matched by
// the runes of one spin. A part up to RuneTypeMaxID names a rune type, a larger one a rune
// configuration id; parts are matched independently, so one rune may satisfy two of them.
//
// Reads the table directly; no state of its own.

#include <span>

#include "config/ConfigData/Conf_CombineSkill.h"
#include "config/IRuneInfo.h"

class ConfCombineSkillDataCache {
public:
    static constexpr int RuneTypeMaxID = 999;

    // The first row, in table order, matched by the runes; null unless exactly three are given.
    static const ConfigData::Conf_CombineSkill_Struct* FindItemByRuneList(std::span<const IRuneInfo* const> runeList);
};
