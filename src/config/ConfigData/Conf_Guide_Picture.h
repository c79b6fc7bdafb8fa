#pragma once
// Guide picture records (id and resource names). Never read by game logic; loaded and checked
// so the data stays valid.
// Loaded once through TablestoreSingle<Conf_Guide_Picture> from "ConfigData/Conf_Guide_Picture";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

class Conf_Guide_Picture_Struct {
public:
    Conf_Guide_Picture_Struct() = default;
    Conf_Guide_Picture_Struct(int id, std::vector<std::string> resList)
        : m_id(id), m_resList(std::move(resList)) {}

    int id() const { return m_id; }
    const std::vector<std::string>& resList() const { return m_resList; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Guide_Picture_Struct::m_id},
            ConfField{"m_resList", &Conf_Guide_Picture_Struct::m_resList},
        };
    }

private:
    int m_id = 0;
    std::vector<std::string> m_resList;
};
static_assert(ConstructorFollowsSchema<Conf_Guide_Picture_Struct>);

class Conf_Guide_Picture final : public ConfTable<Conf_Guide_Picture_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Guide_Picture";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
