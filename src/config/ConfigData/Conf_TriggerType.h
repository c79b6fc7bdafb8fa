#pragma once
// Trigger type records: one row per Conf_TriggerType_Enum member with its display name. No
// game logic reads them; the enumeration carries the values.
// Loaded once through TablestoreSingle<Conf_TriggerType> from "ConfigData/Conf_TriggerType";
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

// The seven battle moments at which effects fire.
enum class Conf_TriggerType_Enum : int {
    APPEAR = 1,
    DISAPPEAR = 2,
    ROUND_BEGIN = 3,
    FINISH_SELECT = 4,
    USE = 5,
    AFTER_ROLE_ATTACK = 6,
    ROLE_DIE = 7,
};

template <>
struct ConfEnumInfo<Conf_TriggerType_Enum> {
    static constexpr std::string_view TypeName = "Conf_TriggerType_Enum";
    static constexpr std::array<ConfEnumMember<Conf_TriggerType_Enum>, 7> Members{{
        {Conf_TriggerType_Enum::APPEAR, "APPEAR"},
        {Conf_TriggerType_Enum::DISAPPEAR, "DISAPPEAR"},
        {Conf_TriggerType_Enum::ROUND_BEGIN, "ROUND_BEGIN"},
        {Conf_TriggerType_Enum::FINISH_SELECT, "FINISH_SELECT"},
        {Conf_TriggerType_Enum::USE, "USE"},
        {Conf_TriggerType_Enum::AFTER_ROLE_ATTACK, "AFTER_ROLE_ATTACK"},
        {Conf_TriggerType_Enum::ROLE_DIE, "ROLE_DIE"},
    }};
};

class Conf_TriggerType_Struct {
public:
    Conf_TriggerType_Struct() = default;
    Conf_TriggerType_Struct(int id, std::string enumName, int name)
        : m_id(id), m_enumName(std::move(enumName)), m_name(name) {}

    int id() const { return m_id; }
    const std::string& enumName() const { return m_enumName; }
    // Text id.
    int name() const { return m_name; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_TriggerType_Struct::m_id},
            ConfField{"m_enumName", &Conf_TriggerType_Struct::m_enumName},
            ConfField{"m_name", &Conf_TriggerType_Struct::m_name},
        };
    }

private:
    int m_id = 0;
    std::string m_enumName;
    int m_name = 0;
};
static_assert(ConstructorFollowsSchema<Conf_TriggerType_Struct>);

class Conf_TriggerType final : public ConfTable<Conf_TriggerType_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_TriggerType";
    // The data holds one row per member of this enumeration.
    using Enum = Conf_TriggerType_Enum;
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
