#pragma once
// The bridge from tutorial steps to screens: which screen a Conf_Guide_Guide step works on
// (m_view). GetViewName answers the content class name of that screen.
//
// No state of its own.

#include <string_view>

#include "config/ConfigData/Conf_Guide_Guide.h"

class ConfGuideDataCache {
public:
    // "BattleMainUIContent", "SelectRuneUIContent", "ObtainPropsUIContent" or
    // "OpeningComicUIContent" by m_view; any other value is a caller's fault: it logs an error
    // naming the value and answers "".
    static std::string_view GetViewName(const ConfigData::Conf_Guide_Guide_Struct& data);
};
