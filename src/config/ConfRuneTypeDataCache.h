#pragma once
// Rune type icons: the sprite of a rune type in the rune attribute atlas
// (ResourcesPath::RuneAttributeIconAltasPath) is named "RUNE_TYPE_" + the type's member name,
// e.g. RUNE_TYPE_ANIMAL. The sprite object itself comes from the sprite system by this name.
//
// No state of its own.

#include <string>

#include "config/ConfigData/Conf_RuneType.h"

class ConfRuneTypeDataCache {
public:
    // "RUNE_TYPE_" + member name; a value outside the enumeration logs an error and answers "".
    static std::string GetSpriteName(ConfigData::Conf_RuneType_Enum runeType);
};
