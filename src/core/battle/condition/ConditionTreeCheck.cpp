/*
 * Walks condition trees depth first and collects their faults instead of stopping at the first.
 * The walker's marks separate rows on the current path from finished ones, which tells a loop from
 * a sub-condition that is merely shared. Which types can be evaluated is asked of
 * ConditionHandlerFactory, which in turn runs this check before making a root handler.
 */
#include "core/battle/condition/ConditionTreeCheck.h"

#include <algorithm>
#include <map>

#include "core/battle/condition/ConditionHandlerFactory.h"

namespace {

using ConfigData::Conf_Condition;
using ConfigData::Conf_Condition_Struct;
using ConfigData::Conf_ConditionType_Enum;

// Depth-first walk of the combinator edges. Every row is visited once, so each fault is reported
// once: a cycle at the row that closes it, a missing or evaluator-less condition where it is met.
class TreeWalker {
public:
    TreeWalker(const Conf_Condition* table, std::vector<ConditionTreeFault>& faults) : _table(table), _faults(faults) {}

    void Visit(const Conf_Condition_Struct& row) {
        // A new map entry is value-initialised, which is Mark::Unvisited because that enumerator
        // is 0; it must stay first in the enum.
        Mark& mark = _marks[row.id()];
        if (mark != Mark::Unvisited) return;
        mark = Mark::OnPath;
        _path.push_back(row.id());
        // A type without an evaluator is reported and its parameters are not followed.
        if (!ConditionTreeCheck::HasHandler(row.conditionType())) {
            _faults.push_back({ConditionTreeFault::Kind::UnknownType, row.id(), 0, static_cast<int>(row.conditionType()), {}});
        } else if (ConditionTreeCheck::IsCombinator(row.conditionType())) {
            for (const int childId : row.conditionPara()) VisitChild(row, childId);
        }
        _path.pop_back();
        // Done rather than Unvisited, so a row reached again from another parent is neither walked
        // nor reported twice.
        _marks[row.id()] = Mark::Done;
    }

private:
    enum class Mark { Unvisited, OnPath, Done };

    void VisitChild(const Conf_Condition_Struct& row, int childId) {
        const Conf_Condition_Struct* child = _table != nullptr ? _table->Item(childId) : nullptr;
        if (child == nullptr) {
            _faults.push_back({ConditionTreeFault::Kind::MissingCondition, row.id(), childId, 0, {}});
            return;
        }
        // Rows marked Done also go to Visit, which returns at once for them.
        if (_marks[childId] != Mark::OnPath) {
            Visit(*child);
            return;
        }
        ConditionTreeFault cycle{ConditionTreeFault::Kind::Cycle, row.id(), childId, 0, {}};
        // A row is marked OnPath exactly while its id is in _path, so the search finds the child.
        // With path 5, 1, 2 and row 2 naming 1, the chain is 1, 2, 1; the 5 that led into the loop
        // is left out.
        cycle.chain.assign(std::find(_path.begin(), _path.end(), childId), _path.end());
        cycle.chain.push_back(childId);
        _faults.push_back(std::move(cycle));
    }

    const Conf_Condition* _table;
    std::vector<ConditionTreeFault>& _faults;
    std::map<int, Mark> _marks;
    std::vector<int> _path;
};

}  // namespace

std::string ConditionTreeFault::Describe() const {
    switch (kind) {
        case Kind::MissingCondition:
            return "condition " + std::to_string(referencedId) + " does not exist";
        case Kind::UnknownType:
            return "condition type " + std::to_string(typeValue) + " has no evaluator";
        case Kind::Cycle: {
            std::string text = "condition cycle: ";
            for (std::size_t i = 0; i < chain.size(); ++i) text += (i == 0 ? "" : " → ") + std::to_string(chain[i]);
            return text;
        }
    }
    return {};
}

bool ConditionTreeCheck::HasHandler(Conf_ConditionType_Enum type) {
    const auto handled = ConditionHandlerFactory::HandledTypes();
    return std::find(handled.begin(), handled.end(), type) != handled.end();
}

// Only for these types are the parameters condition ids. The two leaf types list rune ids there,
// which must not be followed as conditions.
bool ConditionTreeCheck::IsCombinator(Conf_ConditionType_Enum type) {
    return type == Conf_ConditionType_Enum::MULTIPLE_OR || type == Conf_ConditionType_Enum::MULTIPLE_AND ||
           type == Conf_ConditionType_Enum::SINGLE_NOT;
}

std::vector<ConditionTreeFault> ConditionTreeCheck::CheckTable(const Conf_Condition& table) {
    std::vector<ConditionTreeFault> faults;
    // One walker serves the whole table, so its marks carry over: a row already visited as a child
    // is skipped when its own turn comes.
    TreeWalker walker(&table, faults);
    for (const Conf_Condition_Struct& row : table.DataList()) walker.Visit(row);
    return faults;
}

std::vector<ConditionTreeFault> ConditionTreeCheck::CheckTree(const Conf_Condition* table, const Conf_Condition_Struct& root) {
    std::vector<ConditionTreeFault> faults;
    // The walker starts with no marks, so only the root and the conditions reachable from it are
    // examined.
    TreeWalker(table, faults).Visit(root);
    return faults;
}
