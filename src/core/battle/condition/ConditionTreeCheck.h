#pragma once
// ConditionTreeCheck: the structural check of condition trees in a Conf_Condition table. A
// combinator (MULTIPLE_OR, MULTIPLE_AND, SINGLE_NOT) names other conditions by id; a tree that
// names a missing condition, reaches a type without an evaluator, or loops back on itself cannot
// be evaluated. ConditionHandlerFactory rejects such a tree when it is met; the whole-table form
// serves a content check. Pure functions of the table; any thread.

#include <string>
#include <vector>

#include "config/ConfigData/Conf_Condition.h"

struct ConditionTreeFault {
    enum class Kind {
        MissingCondition,  // `conditionId` names `referencedId`, which has no row
        UnknownType,       // `conditionId` has the type `typeValue`, which has no evaluator (NONE, or no member)
        Cycle,             // `conditionId` refers back to `referencedId`, which is on its own path
    };

    Kind kind{};
    int conditionId = 0;
    int referencedId = 0;
    int typeValue = 0;
    // Cycle: the ids from `referencedId` down to `conditionId`, then `referencedId` again.
    std::vector<int> chain;

    // "condition 7 does not exist", "condition type 0 has no evaluator", "condition cycle: 1 → 2 → 1".
    std::string Describe() const;
    bool operator==(const ConditionTreeFault&) const = default;
};

class ConditionTreeCheck {
public:
    // Whether ConditionHandlerFactory has an evaluator for the type.
    static bool HasHandler(ConfigData::Conf_ConditionType_Enum type);
    static bool IsCombinator(ConfigData::Conf_ConditionType_Enum type);

    // Every fault of the table, rows in table order; each cycle is reported once, at the row that
    // closes it; a missing row once per referring row and id.
    static std::vector<ConditionTreeFault> CheckTable(const ConfigData::Conf_Condition& table);
    // The faults of the tree below `root` (which need not be a row of `table`; its children are
    // looked up there). A null table resolves no child.
    static std::vector<ConditionTreeFault> CheckTree(const ConfigData::Conf_Condition* table,
                                                     const ConfigData::Conf_Condition_Struct& root);
};
