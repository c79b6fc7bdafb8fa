/*
 * Builds a rune type's sprite name from EnumName, whose empty answer marks a value outside the
 * enumeration.
 */
#include "config/ConfRuneTypeDataCache.h"

#include "framework/common/Logger.h"

std::string ConfRuneTypeDataCache::GetSpriteName(ConfigData::Conf_RuneType_Enum runeType) {
    const std::string_view name = ConfigData::EnumName(runeType);
    if (name.empty()) {
        Logger::ErrorFormat("未定义的符文类型: {0}", static_cast<int>(runeType));
        return {};
    }
    return "RUNE_TYPE_" + std::string(name);
}
