#pragma once
// Combination skill records: a named combination of three picked runes. Each part is a rune
// type (value at most 999) or a rune configuration id (1000 or more).
// Loaded once through TablestoreSingle<Conf_CombineSkill> from "ConfigData/Conf_CombineSkill";
// rows are shared and read-only.

#include <string_view>
#include <tuple>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

class Conf_CombineSkill_Struct {
public:
    Conf_CombineSkill_Struct() = default;
    Conf_CombineSkill_Struct(int id, int part1, int part2, int part3, int name)
        : m_id(id), m_part1(part1), m_part2(part2), m_part3(part3), m_name(name) {}

    int id() const { return m_id; }
    int part1() const { return m_part1; }
    int part2() const { return m_part2; }
    int part3() const { return m_part3; }
    // Text id of the skill name.
    int name() const { return m_name; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_CombineSkill_Struct::m_id},
            ConfField{"m_part1", &Conf_CombineSkill_Struct::m_part1},
            ConfField{"m_part2", &Conf_CombineSkill_Struct::m_part2},
            ConfField{"m_part3", &Conf_CombineSkill_Struct::m_part3},
            ConfField{"m_name", &Conf_CombineSkill_Struct::m_name},
        };
    }

private:
    int m_id = 0;
    int m_part1 = 0;
    int m_part2 = 0;
    int m_part3 = 0;
    int m_name = 0;
};
static_assert(ConstructorFollowsSchema<Conf_CombineSkill_Struct>);

class Conf_CombineSkill final : public ConfTable<Conf_CombineSkill_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_CombineSkill";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
