#pragma once
// Typed reads of the game constants (Conf_GameConst, one row per Conf_GameConst_Enum member,
// the value kept as text in m_val): a decimal integer, a decimal number with "." as separator,
// the text itself, or integers separated by "|" ("3|5|8" → [3, 5, 8]).
//
// A missing row or a text that does not parse is a data fault: the read logs an error naming the
// constant and its text and answers 0 (or an empty text / list). The content checker rejects such
// data before it ships. Reads the table directly; no state of its own.

#include <string>
#include <vector>

#include "config/ConfigData/Conf_GameConst.h"

class ConfGameConstDataCache {
public:
    static int ValueInt(ConfigData::Conf_GameConst_Enum e);
    static float ValueFloat(ConfigData::Conf_GameConst_Enum e);
    static std::string ValueString(ConfigData::Conf_GameConst_Enum e);
    static std::vector<int> ValueIntArray(ConfigData::Conf_GameConst_Enum e);
};
