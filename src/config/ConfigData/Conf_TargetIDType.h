#pragma once
// Conf_TargetIDType_Enum and its table Conf_TargetIDType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_TargetIDType> from "ConfigData/Conf_TargetIDType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Which attribute of a rune a target id is compared with (FORM_PLATFORM: copy a rune on the machine).
enum class Conf_TargetIDType_Enum : int {
    RUNE = 1,
    ATTRIBUTE = 2,
    COLOR = 3,
    HIDE_TYPE = 4,
    QUALITY = 5,
    FORM_PLATFORM = 6,
};

template <>
struct ConfEnumInfo<Conf_TargetIDType_Enum> {
    static constexpr std::string_view TypeName = "Conf_TargetIDType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_TargetIDType_Enum>, 6> Members{{
        {Conf_TargetIDType_Enum::RUNE, "RUNE"},
        {Conf_TargetIDType_Enum::ATTRIBUTE, "ATTRIBUTE"},
        {Conf_TargetIDType_Enum::COLOR, "COLOR"},
        {Conf_TargetIDType_Enum::HIDE_TYPE, "HIDE_TYPE"},
        {Conf_TargetIDType_Enum::QUALITY, "QUALITY"},
        {Conf_TargetIDType_Enum::FORM_PLATFORM, "FORM_PLATFORM"},
    }};
};

using Conf_TargetIDType_Struct = ConfEnumTableStruct;

class Conf_TargetIDType final : public ConfTable<Conf_TargetIDType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_TargetIDType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_TargetIDType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
