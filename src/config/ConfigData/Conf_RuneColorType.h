#pragma once
// Rune colour records: one row per Conf_RuneColorType_Enum member (WHITE is row 0) with its
// display colour.
// Loaded once through TablestoreSingle<Conf_RuneColorType> from "ConfigData/Conf_RuneColorType";
// rows are shared and read-only.

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfEnum.h"
#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

// Rune colours; each is the id of a Conf_RuneColorType row (WHITE is row 0).
enum class Conf_RuneColorType_Enum : int {
    WHITE = 0,
    GREEN = 1,
    BLUE = 2,
    RED = 3,
    YELLOW = 4,
};

template <>
struct ConfEnumInfo<Conf_RuneColorType_Enum> {
    static constexpr std::string_view TypeName = "Conf_RuneColorType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_RuneColorType_Enum>, 5> Members{{
        {Conf_RuneColorType_Enum::WHITE, "WHITE"},
        {Conf_RuneColorType_Enum::GREEN, "GREEN"},
        {Conf_RuneColorType_Enum::BLUE, "BLUE"},
        {Conf_RuneColorType_Enum::RED, "RED"},
        {Conf_RuneColorType_Enum::YELLOW, "YELLOW"},
    }};
};

class Conf_RuneColorType_Struct {
public:
    Conf_RuneColorType_Struct() = default;
    Conf_RuneColorType_Struct(int id, std::string enumName, std::string colorCode)
        : m_id(id), m_enumName(std::move(enumName)), m_colorCode(std::move(colorCode)) {}

    // Colour value.
    int id() const { return m_id; }
    const std::string& enumName() const { return m_enumName; }
    // Display colour in the form "#RRGGBB".
    const std::string& colorCode() const { return m_colorCode; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_RuneColorType_Struct::m_id},
            ConfField{"m_enumName", &Conf_RuneColorType_Struct::m_enumName},
            ConfField{"m_colorCode", &Conf_RuneColorType_Struct::m_colorCode},
        };
    }

private:
    int m_id = 0;
    std::string m_enumName;
    std::string m_colorCode;
};
static_assert(ConstructorFollowsSchema<Conf_RuneColorType_Struct>);

class Conf_RuneColorType final : public ConfTable<Conf_RuneColorType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_RuneColorType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_RuneColorType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
