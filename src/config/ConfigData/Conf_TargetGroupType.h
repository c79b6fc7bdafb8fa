#pragma once
// Conf_TargetGroupType_Enum and its table Conf_TargetGroupType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_TargetGroupType> from "ConfigData/Conf_TargetGroupType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Whether an effect may target its own rune, only others, or all.
enum class Conf_TargetGroupType_Enum : int {
    ALL = 0,
    SELF = 1,
    OTHER = 2,
};

template <>
struct ConfEnumInfo<Conf_TargetGroupType_Enum> {
    static constexpr std::string_view TypeName = "Conf_TargetGroupType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_TargetGroupType_Enum>, 3> Members{{
        {Conf_TargetGroupType_Enum::ALL, "ALL"},
        {Conf_TargetGroupType_Enum::SELF, "SELF"},
        {Conf_TargetGroupType_Enum::OTHER, "OTHER"},
    }};
};

using Conf_TargetGroupType_Struct = ConfEnumTableStruct;

class Conf_TargetGroupType final : public ConfTable<Conf_TargetGroupType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_TargetGroupType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_TargetGroupType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
