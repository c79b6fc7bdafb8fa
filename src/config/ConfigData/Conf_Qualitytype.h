#pragma once
// Conf_Qualitytype_Enum and its table Conf_Qualitytype: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_Qualitytype> from "ConfigData/Conf_Qualitytype";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Quality tiers of runes and items (the spelling QUALITY_BULE is part of the data).
enum class Conf_Qualitytype_Enum : int {
    QUALITY_WHITE = 1,
    QUALITY_GREEN = 2,
    QUALITY_BULE = 3,
    QUALITY_PURPLE = 4,
    QUALITY_ORANGE = 5,
};

template <>
struct ConfEnumInfo<Conf_Qualitytype_Enum> {
    static constexpr std::string_view TypeName = "Conf_Qualitytype_Enum";
    static constexpr std::array<ConfEnumMember<Conf_Qualitytype_Enum>, 5> Members{{
        {Conf_Qualitytype_Enum::QUALITY_WHITE, "QUALITY_WHITE"},
        {Conf_Qualitytype_Enum::QUALITY_GREEN, "QUALITY_GREEN"},
        {Conf_Qualitytype_Enum::QUALITY_BULE, "QUALITY_BULE"},
        {Conf_Qualitytype_Enum::QUALITY_PURPLE, "QUALITY_PURPLE"},
        {Conf_Qualitytype_Enum::QUALITY_ORANGE, "QUALITY_ORANGE"},
    }};
};

using Conf_Qualitytype_Struct = ConfEnumTableStruct;

class Conf_Qualitytype final : public ConfTable<Conf_Qualitytype_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Qualitytype";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_Qualitytype_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
