#pragma once
// Conf_ConditionType_Enum and its table Conf_ConditionType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_ConditionType> from "ConfigData/Conf_ConditionType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Which evaluator a condition record uses; the combining kinds refer to other conditions by id.
enum class Conf_ConditionType_Enum : int {
    NONE = 0,
    EXIST_RUNE_ON_LOTTO_RESULT = 1,
    EXIST_RUNE_ON_PLATFORM = 2,
    MULTIPLE_OR = 97,
    MULTIPLE_AND = 98,
    SINGLE_NOT = 99,
};

template <>
struct ConfEnumInfo<Conf_ConditionType_Enum> {
    static constexpr std::string_view TypeName = "Conf_ConditionType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_ConditionType_Enum>, 6> Members{{
        {Conf_ConditionType_Enum::NONE, "NONE"},
        {Conf_ConditionType_Enum::EXIST_RUNE_ON_LOTTO_RESULT, "EXIST_RUNE_ON_LOTTO_RESULT"},
        {Conf_ConditionType_Enum::EXIST_RUNE_ON_PLATFORM, "EXIST_RUNE_ON_PLATFORM"},
        {Conf_ConditionType_Enum::MULTIPLE_OR, "MULTIPLE_OR"},
        {Conf_ConditionType_Enum::MULTIPLE_AND, "MULTIPLE_AND"},
        {Conf_ConditionType_Enum::SINGLE_NOT, "SINGLE_NOT"},
    }};
};

using Conf_ConditionType_Struct = ConfEnumTableStruct;

class Conf_ConditionType final : public ConfTable<Conf_ConditionType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_ConditionType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_ConditionType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
