#pragma once
// The record of the tables that only list an enumeration (Conf_ConditionType, Conf_EffectType, …):
// one row per member, id = member value, enumName = member name. No game logic reads these rows
// (the enumerations carry the values); they are loaded and checked so the data stays truthful.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfSchema.h"

namespace ConfigData {

class ConfEnumTableStruct {
public:
    ConfEnumTableStruct() = default;
    ConfEnumTableStruct(int id, std::string enumName) : m_id(id), m_enumName(std::move(enumName)) {}

    int id() const { return m_id; }
    const std::string& enumName() const { return m_enumName; }

    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &ConfEnumTableStruct::m_id},
            ConfField{"m_enumName", &ConfEnumTableStruct::m_enumName},
        };
    }

private:
    int m_id = 0;
    std::string m_enumName;
};
static_assert(ConstructorFollowsSchema<ConfEnumTableStruct>);

}  // namespace ConfigData
