#pragma once
// Role records: the characters the player can fight with (a new battle uses role 1).
// Loaded once through TablestoreSingle<Conf_Role> from "ConfigData/Conf_Role";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

class Conf_Role_Struct {
public:
    Conf_Role_Struct() = default;
    Conf_Role_Struct(int id, int name, std::string prefabName)
        : m_id(id), m_name(name), m_prefabName(std::move(prefabName)) {}

    int id() const { return m_id; }
    // Text id of the name.
    int name() const { return m_name; }
    // Template name under "Prefabs/Role".
    const std::string& prefabName() const { return m_prefabName; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Role_Struct::m_id},
            ConfField{"m_name", &Conf_Role_Struct::m_name},
            ConfField{"m_prefabName", &Conf_Role_Struct::m_prefabName},
        };
    }

private:
    int m_id = 0;
    int m_name = 0;
    std::string m_prefabName;
};
static_assert(ConstructorFollowsSchema<Conf_Role_Struct>);

class Conf_Role final : public ConfTable<Conf_Role_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Role";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
