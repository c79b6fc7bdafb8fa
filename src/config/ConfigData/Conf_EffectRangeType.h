#pragma once
// Conf_EffectRangeType_Enum and its table Conf_EffectRangeType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_EffectRangeType> from "ConfigData/Conf_EffectRangeType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// The area of the grid an effect reaches, relative to its owning rune.
enum class Conf_EffectRangeType_Enum : int {
    ONE = 1,
    CROSS = 2,
    CIRCLE_CONTAINS_ME = 3,
    ALL = 4,
    CENTER_4 = 5,
    EDGE_CIRCLE = 6,
    SELF_ROW = 7,
    SELF_COLUMN = 8,
};

template <>
struct ConfEnumInfo<Conf_EffectRangeType_Enum> {
    static constexpr std::string_view TypeName = "Conf_EffectRangeType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_EffectRangeType_Enum>, 8> Members{{
        {Conf_EffectRangeType_Enum::ONE, "ONE"},
        {Conf_EffectRangeType_Enum::CROSS, "CROSS"},
        {Conf_EffectRangeType_Enum::CIRCLE_CONTAINS_ME, "CIRCLE_CONTAINS_ME"},
        {Conf_EffectRangeType_Enum::ALL, "ALL"},
        {Conf_EffectRangeType_Enum::CENTER_4, "CENTER_4"},
        {Conf_EffectRangeType_Enum::EDGE_CIRCLE, "EDGE_CIRCLE"},
        {Conf_EffectRangeType_Enum::SELF_ROW, "SELF_ROW"},
        {Conf_EffectRangeType_Enum::SELF_COLUMN, "SELF_COLUMN"},
    }};
};

using Conf_EffectRangeType_Struct = ConfEnumTableStruct;

class Conf_EffectRangeType final : public ConfTable<Conf_EffectRangeType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_EffectRangeType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_EffectRangeType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
