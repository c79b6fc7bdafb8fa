#pragma once
// Conf_EventType_Enum and its table Conf_EventType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_EventType> from "ConfigData/Conf_EventType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Kinds of analytics events.
enum class Conf_EventType_Enum : int {
    LOGIN = 1,
    PAGE_DISPLAY = 2,
    CELL_CLICK = 3,
    KILL_NUM = 4,
    ATTACK_NUM = 5,
};

template <>
struct ConfEnumInfo<Conf_EventType_Enum> {
    static constexpr std::string_view TypeName = "Conf_EventType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_EventType_Enum>, 5> Members{{
        {Conf_EventType_Enum::LOGIN, "LOGIN"},
        {Conf_EventType_Enum::PAGE_DISPLAY, "PAGE_DISPLAY"},
        {Conf_EventType_Enum::CELL_CLICK, "CELL_CLICK"},
        {Conf_EventType_Enum::KILL_NUM, "KILL_NUM"},
        {Conf_EventType_Enum::ATTACK_NUM, "ATTACK_NUM"},
    }};
};

using Conf_EventType_Struct = ConfEnumTableStruct;

class Conf_EventType final : public ConfTable<Conf_EventType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_EventType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_EventType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
