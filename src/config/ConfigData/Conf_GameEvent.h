#pragma once
// Conf_GameEvent_Enum and its table Conf_GameEvent: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_GameEvent> from "ConfigData/Conf_GameEvent";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Bus events a guide step can wait for.
enum class Conf_GameEvent_Enum : int {
    InsertedRuneToPlatformEve = 1,
    RuneCanMergeEve = 2,
    RuneCanUsedEve = 3,
};

template <>
struct ConfEnumInfo<Conf_GameEvent_Enum> {
    static constexpr std::string_view TypeName = "Conf_GameEvent_Enum";
    static constexpr std::array<ConfEnumMember<Conf_GameEvent_Enum>, 3> Members{{
        {Conf_GameEvent_Enum::InsertedRuneToPlatformEve, "InsertedRuneToPlatformEve"},
        {Conf_GameEvent_Enum::RuneCanMergeEve, "RuneCanMergeEve"},
        {Conf_GameEvent_Enum::RuneCanUsedEve, "RuneCanUsedEve"},
    }};
};

using Conf_GameEvent_Struct = ConfEnumTableStruct;

class Conf_GameEvent final : public ConfTable<Conf_GameEvent_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_GameEvent";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_GameEvent_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
