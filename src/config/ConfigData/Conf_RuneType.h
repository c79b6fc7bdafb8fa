#pragma once
// Rune type records: one row per Conf_RuneType_Enum member with its display name.
// Loaded once through TablestoreSingle<Conf_RuneType> from "ConfigData/Conf_RuneType";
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

// Rune types; each is the id of a Conf_RuneType row. Values up to 999 in a combination skill name a type.
enum class Conf_RuneType_Enum : int {
    OTHER = 1,
    NATURAL = 2,
    DEVICE = 3,
    ANIMAL = 4,
    HALOBIOS = 5,
    HUMAN = 6,
    WEAPON = 7,
    ORE = 8,
    FACILITIES = 9,
    TEACHING_AIDS = 10,
    FOOD = 11,
};

template <>
struct ConfEnumInfo<Conf_RuneType_Enum> {
    static constexpr std::string_view TypeName = "Conf_RuneType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_RuneType_Enum>, 11> Members{{
        {Conf_RuneType_Enum::OTHER, "OTHER"},
        {Conf_RuneType_Enum::NATURAL, "NATURAL"},
        {Conf_RuneType_Enum::DEVICE, "DEVICE"},
        {Conf_RuneType_Enum::ANIMAL, "ANIMAL"},
        {Conf_RuneType_Enum::HALOBIOS, "HALOBIOS"},
        {Conf_RuneType_Enum::HUMAN, "HUMAN"},
        {Conf_RuneType_Enum::WEAPON, "WEAPON"},
        {Conf_RuneType_Enum::ORE, "ORE"},
        {Conf_RuneType_Enum::FACILITIES, "FACILITIES"},
        {Conf_RuneType_Enum::TEACHING_AIDS, "TEACHING_AIDS"},
        {Conf_RuneType_Enum::FOOD, "FOOD"},
    }};
};

class Conf_RuneType_Struct {
public:
    Conf_RuneType_Struct() = default;
    Conf_RuneType_Struct(int id, std::string enumName, int name)
        : m_id(id), m_enumName(std::move(enumName)), m_name(name) {}

    // Rune type value.
    int id() const { return m_id; }
    const std::string& enumName() const { return m_enumName; }
    // Text id of the type's display name.
    int name() const { return m_name; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_RuneType_Struct::m_id},
            ConfField{"m_enumName", &Conf_RuneType_Struct::m_enumName},
            ConfField{"m_name", &Conf_RuneType_Struct::m_name},
        };
    }

private:
    int m_id = 0;
    std::string m_enumName;
    int m_name = 0;
};
static_assert(ConstructorFollowsSchema<Conf_RuneType_Struct>);

class Conf_RuneType final : public ConfTable<Conf_RuneType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_RuneType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_RuneType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
