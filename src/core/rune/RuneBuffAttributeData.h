#pragma once
// The attributes a rune's buffs may override: for now only its colour. Absent unless a buff sets
// it; BaseRune::CalBuffData then leaves the rune's current colour alone.

#include <optional>

#include "config/ConfigData/Conf_RuneColorType.h"

struct RuneBuffAttributeData {
    std::optional<ConfigData::Conf_RuneColorType_Enum> RuneColorType;
};
