#pragma once
// Conf_View_Enum and its table Conf_View: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_View> from "ConfigData/Conf_View";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Screens a tutorial step can work on.
enum class Conf_View_Enum : int {
    BattleMain = 1,
    SelectRune = 2,
    ObtainProps = 3,
    OpeningComic = 4,
};

template <>
struct ConfEnumInfo<Conf_View_Enum> {
    static constexpr std::string_view TypeName = "Conf_View_Enum";
    static constexpr std::array<ConfEnumMember<Conf_View_Enum>, 4> Members{{
        {Conf_View_Enum::BattleMain, "BattleMain"},
        {Conf_View_Enum::SelectRune, "SelectRune"},
        {Conf_View_Enum::ObtainProps, "ObtainProps"},
        {Conf_View_Enum::OpeningComic, "OpeningComic"},
    }};
};

using Conf_View_Struct = ConfEnumTableStruct;

class Conf_View final : public ConfTable<Conf_View_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_View";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_View_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
