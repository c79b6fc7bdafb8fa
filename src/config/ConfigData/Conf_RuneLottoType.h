#pragma once
// Conf_RuneLottoType_Enum and its table Conf_RuneLottoType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_RuneLottoType> from "ConfigData/Conf_RuneLottoType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Kinds of rune generation; a rune lists those it must never appear in.
enum class Conf_RuneLottoType_Enum : int {
    NORMAL = -1,
    INITIAL = 1,
    SELECT = 2,
};

template <>
struct ConfEnumInfo<Conf_RuneLottoType_Enum> {
    static constexpr std::string_view TypeName = "Conf_RuneLottoType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_RuneLottoType_Enum>, 3> Members{{
        {Conf_RuneLottoType_Enum::NORMAL, "NORMAL"},
        {Conf_RuneLottoType_Enum::INITIAL, "INITIAL"},
        {Conf_RuneLottoType_Enum::SELECT, "SELECT"},
    }};
};

using Conf_RuneLottoType_Struct = ConfEnumTableStruct;

class Conf_RuneLottoType final : public ConfTable<Conf_RuneLottoType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_RuneLottoType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_RuneLottoType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
