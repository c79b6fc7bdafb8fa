#pragma once
// Condition records: the test behind a rune's condition damage. Leaf kinds list rune ids; the
// combining kinds (or, and, not) list other condition ids, so conditions form trees.
// Loaded once through TablestoreSingle<Conf_Condition> from "ConfigData/Conf_Condition";
// rows are shared and read-only.

#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"
#include "config/ConfigData/Conf_ConditionType.h"

namespace ConfigData {

class Conf_Condition_Struct {
public:
    Conf_Condition_Struct() = default;
    Conf_Condition_Struct(int id, Conf_ConditionType_Enum conditionType, std::vector<int> conditionPara)
        : m_id(id), m_conditionType(conditionType), m_conditionPara(std::move(conditionPara)) {}

    int id() const { return m_id; }
    // Which evaluator.
    Conf_ConditionType_Enum conditionType() const { return m_conditionType; }
    // Rune ids for the leaf kinds, condition ids for the combining kinds.
    const std::vector<int>& conditionPara() const { return m_conditionPara; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Condition_Struct::m_id},
            ConfField{"m_conditionType", &Conf_Condition_Struct::m_conditionType},
            ConfField{"m_conditionPara", &Conf_Condition_Struct::m_conditionPara},
        };
    }

private:
    int m_id = 0;
    Conf_ConditionType_Enum m_conditionType{};
    std::vector<int> m_conditionPara;
};
static_assert(ConstructorFollowsSchema<Conf_Condition_Struct>);

class Conf_Condition final : public ConfTable<Conf_Condition_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Condition";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
