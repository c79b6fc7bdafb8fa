#pragma once
// Conf_Guide_TriggerType_Enum and its table Conf_Guide_TriggerType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_Guide_TriggerType> from "ConfigData/Conf_Guide_TriggerType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// What starts a tutorial step, and (as close type) what ends it.
enum class Conf_Guide_TriggerType_Enum : int {
    Def = 0,
    Immediate = 1,
    ViewDisplay = 2,
    ViewDisable = 3,
    DispatchEvent = 4,
};

template <>
struct ConfEnumInfo<Conf_Guide_TriggerType_Enum> {
    static constexpr std::string_view TypeName = "Conf_Guide_TriggerType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_Guide_TriggerType_Enum>, 5> Members{{
        {Conf_Guide_TriggerType_Enum::Def, "Def"},
        {Conf_Guide_TriggerType_Enum::Immediate, "Immediate"},
        {Conf_Guide_TriggerType_Enum::ViewDisplay, "ViewDisplay"},
        {Conf_Guide_TriggerType_Enum::ViewDisable, "ViewDisable"},
        {Conf_Guide_TriggerType_Enum::DispatchEvent, "DispatchEvent"},
    }};
};

using Conf_Guide_TriggerType_Struct = ConfEnumTableStruct;

class Conf_Guide_TriggerType final : public ConfTable<Conf_Guide_TriggerType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Guide_TriggerType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_Guide_TriggerType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
