#pragma once
// Conf_MusicType_Enum and its table Conf_MusicType: one row per member (id = value, enumName = name).
// Game logic uses the enumeration; the rows are loaded and checked so the data stays truthful.
// Loaded once through TablestoreSingle<Conf_MusicType> from "ConfigData/Conf_MusicType";
// rows are shared and read-only.

#include <array>
#include <string_view>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfEnumTableStruct.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Kinds of sound; the member name is also the clip folder ("Audio/BGM/…").
enum class Conf_MusicType_Enum : int {
    BGM = 1,
    SoundEffect = 2,
    CV = 3,
};

template <>
struct ConfEnumInfo<Conf_MusicType_Enum> {
    static constexpr std::string_view TypeName = "Conf_MusicType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_MusicType_Enum>, 3> Members{{
        {Conf_MusicType_Enum::BGM, "BGM"},
        {Conf_MusicType_Enum::SoundEffect, "SoundEffect"},
        {Conf_MusicType_Enum::CV, "CV"},
    }};
};

using Conf_MusicType_Struct = ConfEnumTableStruct;

class Conf_MusicType final : public ConfTable<Conf_MusicType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_MusicType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_MusicType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
