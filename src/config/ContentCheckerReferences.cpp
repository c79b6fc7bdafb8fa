// Content checks of the references between tables: runes, effects, conditions, items,
// combination skills and tool runes.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "config/ContentCheckerContext.h"
#include "config/ContentCheckerEffectRules.h"

namespace ConfigData {
namespace {

std::string EffectLabel(const Conf_Effect_Struct& effect) {
    return "effect " + std::to_string(effect.id()) + " (" + std::string(EnumName(effect.effectType())) + ")";
}

// An owner's effect list: every id exists and the effect works for this kind of owner.
template <class Table>
void CheckEffectList(ContentCheckContext& context, const Table& table, const typename Table::Struct& row,
                     std::string_view field, const std::vector<int>& effectIds, EffectOwner ownerKind) {
    // A missing effect, or one whose type has no rule, ends its turn early, since there is no
    // owner to compare; CheckEffects reports the latter. The two clashes are a Prop effect in a
    // rune's list and a Rune effect in an item's list. Any and Unknown match neither branch and
    // pass for both.
    for (const int effectId : effectIds) {
        const Conf_Effect_Struct* effect = context.tables.effect->Item(effectId);
        if (effect == nullptr) {
            context.RowError(table, row, field, "effect " + std::to_string(effectId) + " does not exist");
            continue;
        }
        const EffectTypeRule* rule = FindEffectTypeRule(effect->effectType());
        if (rule == nullptr) continue;
        if (rule->owner == EffectOwner::Prop && ownerKind == EffectOwner::Rune) {
            context.RowError(table, row, field, EffectLabel(*effect) + " works only on items");
        } else if (rule->owner == EffectOwner::Rune && ownerKind == EffectOwner::Prop) {
            context.RowError(table, row, field, EffectLabel(*effect) + " works only on runes");
        }
    }
}

// A (target id type, id) pair: the id must name something of that type.
std::string TargetIdProblem(const ContentTables& t, Conf_TargetIDType_Enum type, int id) {
    // Id 0 names nothing in particular, so it passes before the type is looked at. A caller that
    // does not allow 0, such as the weight change rule, has to refuse it before calling.
    if (id == 0) return {};
    switch (type) {
        case Conf_TargetIDType_Enum::RUNE:
            return t.rune->Item(id) == nullptr ? "rune " + std::to_string(id) + " does not exist" : std::string();
        case Conf_TargetIDType_Enum::ATTRIBUTE:
            return IsEnumMember<Conf_RuneType_Enum>(id) ? std::string()
                                                        : std::to_string(id) + " is not a Conf_RuneType_Enum member";
        case Conf_TargetIDType_Enum::COLOR:
            return IsEnumMember<Conf_RuneColorType_Enum>(id)
                       ? std::string()
                       : std::to_string(id) + " is not a Conf_RuneColorType_Enum member";
        case Conf_TargetIDType_Enum::QUALITY:
            return IsEnumMember<Conf_Qualitytype_Enum>(id)
                       ? std::string()
                       : std::to_string(id) + " is not a Conf_Qualitytype_Enum member";
        // HIDE_TYPE ids are not looked up. FORM_PLATFORM never gets this far: the callers refuse
        // it or let it through with id 0, which has already returned above.
        case Conf_TargetIDType_Enum::HIDE_TYPE:
        case Conf_TargetIDType_Enum::FORM_PLATFORM: break;
    }
    return {};
}

// Needs p[pair.index] and p[pair.index + 1] to exist, which CheckEffects ensures by skipping rows
// with a wrong parameter count. Reports at most one problem per pair: an unknown type first, then
// a clash with the pair's use, then an id that names nothing.
void CheckTargetPair(ContentCheckContext& context, const Conf_Effect_Struct& row, const TargetPair& pair) {
    const Conf_Effect& effects = *context.tables.effect;
    const std::vector<int>& p = row.paramDataList();
    const std::string where = "p[" + std::to_string(pair.index) + "], p[" + std::to_string(pair.index + 1) + "]: ";
    // The membership test has to precede the cast below, so that the comparisons and the switch in
    // TargetIdProblem get a real enumerator. A bad type ends the check, because the id has no
    // meaning without it.
    if (!IsEnumMember<Conf_TargetIDType_Enum>(p[pair.index])) {
        context.RowError(
            effects, row, "m_paramDataList",
            where + "target id type " + std::to_string(p[pair.index]) + " is not a Conf_TargetIDType_Enum member");
        return;
    }
    const auto type = static_cast<Conf_TargetIDType_Enum>(p[pair.index]);
    const int id = p[pair.index + 1];
    const bool platform = type == Conf_TargetIDType_Enum::FORM_PLATFORM;
    std::string problem;
    // The use rules come first because TargetIdProblem lets id 0 through and knows nothing of the
    // use. The pair (FORM_PLATFORM, 0) is refused for Filter and Weight and accepted for Create;
    // (RUNE, 0) is refused for Weight alone.
    if (pair.use == TargetPairUse::Filter && platform) {
        problem = "FORM_PLATFORM cannot filter targets";
    } else if (pair.use == TargetPairUse::Create && platform && id != 0) {
        problem = "FORM_PLATFORM takes id 0";
    } else if (pair.use == TargetPairUse::Weight && (platform || id == 0)) {
        problem = "a weight change needs a rune kind (not FORM_PLATFORM, not id 0)";
    } else {
        problem = TargetIdProblem(context.tables, type, id);
    }
    if (!problem.empty()) context.RowError(effects, row, "m_paramDataList", where + problem);
}

void CheckEffectReference(ContentCheckContext& context, const Conf_Effect_Struct& row, const EffectTypeRule& rule) {
    if (rule.reference == EffectReference::None) return;
    // Unchecked index, like the pairs: the caller must have compared the parameter count with the
    // rule first.
    const int value = row.paramDataList()[rule.referenceIndex];
    const std::string where = "p[" + std::to_string(rule.referenceIndex) + "]: ";
    std::string problem;
    switch (rule.reference) {
        case EffectReference::ItemId:
            if (context.tables.item->Item(value) == nullptr) {
                problem = "item " + std::to_string(value) + " does not exist";
            }
            break;
        case EffectReference::EffectId:
            if (context.tables.effect->Item(value) == nullptr) {
                problem = "effect " + std::to_string(value) + " does not exist";
            }
            break;
        case EffectReference::RangeType:
            if (!IsEnumMember<Conf_EffectRangeType_Enum>(value)) {
                problem = std::to_string(value) + " is not a Conf_EffectRangeType_Enum member";
            }
            break;
        case EffectReference::Direction:
            if (value < 1 || value > 4) problem = "direction " + std::to_string(value) + " is not 1–4";
            break;
        case EffectReference::None: break;
    }
    if (!problem.empty()) context.RowError(*context.tables.effect, row, "m_paramDataList", where + problem);
}

// Depth-first walk of the combinator edges; reports each cycle once, at the row that closes it.
class ConditionCycleFinder {
public:
    explicit ConditionCycleFinder(ContentCheckContext& context) : _context(context) {}

    // Starts from each row in turn because the conditions need not form one connected graph. A row
    // already reached from an earlier start returns at once, so its children are walked a single
    // time however many parents it has.
    void Run() {
        for (const Conf_Condition_Struct& row : _context.tables.condition->DataList()) Visit(row);
    }

private:
    // Unvisited must stay the first enumerator: looking up a new id in _marks creates a
    // zero-valued entry, which has to mean unvisited. OnPath marks the row being walked and its
    // ancestors, Done a row whose children are finished.
    enum class Mark { Unvisited, OnPath, Done };

    // Names the types whose parameters are condition ids. The EXIST_RUNE types hold rune ids, and
    // following those as conditions would invent edges wherever the two id ranges overlap. A new
    // type that refers to other conditions must be added here, or its cycles go unnoticed.
    static bool IsCombinator(Conf_ConditionType_Enum type) {
        return type == Conf_ConditionType_Enum::MULTIPLE_OR || type == Conf_ConditionType_Enum::MULTIPLE_AND ||
               type == Conf_ConditionType_Enum::SINGLE_NOT;
    }

    // Traced on 1 → 2 → 3 → 1: the path grows to 1, 2, 3, then row 3 finds child 1 still OnPath
    // and the cycle is reported at row 3. The recursion ends because a row is marked before its
    // children are visited; its depth is the length of the chain walked.
    void Visit(const Conf_Condition_Struct& row) {
        Mark& mark = _marks[row.id()];
        if (mark != Mark::Unvisited) return;
        mark = Mark::OnPath;
        _path.push_back(row.id());
        if (IsCombinator(row.conditionType())) {
            for (const int childId : row.conditionPara()) {
                const Conf_Condition_Struct* child = _context.tables.condition->Item(childId);
                if (child == nullptr) continue;  // reported as a missing condition
                // OnPath alone means a cycle. With 1 → 2, 1 → 3, 2 → 4 and 3 → 4, row 4 is Done
                // when row 3 reaches it, so a shared child is not reported.
                if (_marks[childId] == Mark::OnPath) {
                    ReportCycle(row, childId);
                } else {
                    Visit(*child);
                }
            }
        }
        // The row must leave the path before the parent goes on to its next child, or a later
        // chain would list rows that are not part of it.
        _path.pop_back();
        _marks[row.id()] = Mark::Done;
    }

    void ReportCycle(const Conf_Condition_Struct& row, int backTo) {
        std::string chain;
        // The path may begin before the cycle does. With path 5, 1, 2 and row 2 pointing back to
        // 1, the chain starts at 1 and reads 1 → 2 → 1, without 5. The search always succeeds,
        // since a row marked OnPath is on _path.
        const auto start = std::find(_path.begin(), _path.end(), backTo);
        for (auto it = start; it != _path.end(); ++it) chain += std::to_string(*it) + " → ";
        chain += std::to_string(backTo);
        _context.RowError(*_context.tables.condition, row, "m_conditionPara", "condition cycle: " + chain);
    }

    ContentCheckContext& _context;
    std::map<int, Mark> _marks;
    std::vector<int> _path;
};

}  // namespace

void CheckRunes(ContentCheckContext& context) {
    const Conf_Rune& runes = *context.tables.rune;
    // unordered precursor pair → rune that is its result
    std::map<std::pair<int, int>, const Conf_Rune_Struct*> recipes;
    for (const Conf_Rune_Struct& row : runes.DataList()) {
        CheckEffectList(context, runes, row, "m_effect", row.effect(), EffectOwner::Rune);
        // A condition of 0 or less counts as none and is not looked up.
        if (row.condition() > 0 && context.tables.condition->Item(row.condition()) == nullptr) {
            context.RowError(runes, row, "m_condition",
                             "condition " + std::to_string(row.condition()) + " does not exist");
        }
        context.CheckTextId(runes, row, "m_name", row.name(), true);
        context.CheckTextId(runes, row, "m_skillDes", row.skillDes(), false);
        context.CheckTextId(runes, row, "m_composeDes", row.composeDes(), false);
        context.CheckTextArguments(runes, row, "m_name", row.name(), 0);
        context.CheckTextArguments(runes, row, "m_skillDes", row.skillDes(), 0);
        context.CheckTextArguments(runes, row, "m_composeDes", row.composeDes(), 0);
        if (row.icon().empty()) context.RowError(runes, row, "m_icon", "icon name must not be empty");
        if (row.weight() < 0) context.RowError(runes, row, "m_weight", "weight must not be negative");

        const std::vector<int>& precursors = row.precursorList();
        // The rest of the loop body deals with recipes alone, so a check meant for all runes
        // belongs above this line.
        if (precursors.empty()) continue;
        // A wrong count leaves the loop body because the code below reads precursors[0] and
        // precursors[1]. A precursor that does not exist is reported without leaving, so its pair
        // still takes part in the duplicate test.
        if (precursors.size() != 2) {
            context.RowError(runes, row, "m_precursorList",
                             "a merge recipe has exactly two precursors, got " + std::to_string(precursors.size()));
            continue;
        }
        for (const int precursor : precursors) {
            if (runes.Item(precursor) == nullptr) {
                context.RowError(runes, row, "m_precursorList",
                                 "rune " + std::to_string(precursor) + " does not exist");
            }
        }
        // Ordering the pair gives (7, 3) and (3, 7) the same key, (3, 7), so the second recipe
        // finds the first rune's entry. The declared type copies the values out of the references
        // that std::minmax returns. Two equal precursors are allowed and form a key such as (5,
        // 5).
        const std::pair<int, int> key = std::minmax(precursors[0], precursors[1]);
        const auto [found, inserted] = recipes.try_emplace(key, &row);
        if (!inserted) {
            context.RowError(runes, row, "m_precursorList",
                             "merge recipe (" + std::to_string(precursors[0]) + ", " + std::to_string(precursors[1]) +
                                 ") is already the recipe of rune " + std::to_string(found->second->id()) +
                                 " (in either order)");
        }
    }
}

// Compares each effect with the rule of its type. Trigger, special variant and count are tested
// independently, so one row can report all three; what the parameters mean is tested last, and
// only when the count is right.
void CheckEffects(ContentCheckContext& context) {
    const Conf_Effect& effects = *context.tables.effect;
    for (const Conf_Effect_Struct& row : effects.DataList()) {
        const EffectTypeRule* rule = FindEffectTypeRule(row.effectType());
        if (rule == nullptr) {
            context.RowError(effects, row, "m_effectType",
                             "effect type " + std::string(EnumName(row.effectType())) + " has no implementation");
            continue;
        }
        const std::string typeName(EnumName(row.effectType()));
        if (std::find(rule->triggers.begin(), rule->triggers.end(), row.triggerType()) == rule->triggers.end()) {
            context.RowError(effects, row, "m_triggerType",
                             typeName + " does not act at " + std::string(EnumName(row.triggerType())));
        }
        // 0 stands for no special variant and is accepted for all types. ON_ADD_RUNE_FAIL_ADD_ATK
        // lists {1}, so 0 and 1 pass and 2 is reported; for a type with an empty list, anything
        // but 0 is reported.
        if (row.specialEffectsId() != 0 && std::find(rule->specialIds.begin(), rule->specialIds.end(),
                                                     row.specialEffectsId()) == rule->specialIds.end()) {
            context.RowError(effects, row, "m_specialEffectsId",
                             typeName + " has no special variant " + std::to_string(row.specialEffectsId()));
        }
        const int count = static_cast<int>(row.paramDataList().size());
        // The two checks at the end index the list by numbers from the rule, so a row with a wrong
        // count must not reach them: with 2 parameters and a pair at index 2, they would read past
        // the end.
        if (count != rule->paramCount) {
            context.RowError(
                effects, row, "m_paramDataList",
                typeName + " takes " + std::to_string(rule->paramCount) + " parameters, got " + std::to_string(count));
            continue;
        }
        for (const TargetPair& pair : rule->pairs) CheckTargetPair(context, row, pair);
        CheckEffectReference(context, row, *rule);
    }
}

void CheckConditions(ContentCheckContext& context) {
    const Conf_Condition& conditions = *context.tables.condition;
    for (const Conf_Condition_Struct& row : conditions.DataList()) {
        const std::vector<int>& para = row.conditionPara();
        switch (row.conditionType()) {
            case Conf_ConditionType_Enum::NONE:
                context.RowError(conditions, row, "m_conditionType", "NONE has no evaluator");
                break;
            case Conf_ConditionType_Enum::EXIST_RUNE_ON_LOTTO_RESULT:
            case Conf_ConditionType_Enum::EXIST_RUNE_ON_PLATFORM:
                if (para.empty()) context.RowError(conditions, row, "m_conditionPara", "needs at least one rune id");
                for (const int runeId : para) {
                    if (context.tables.rune->Item(runeId) == nullptr) {
                        context.RowError(conditions, row, "m_conditionPara",
                                         "rune " + std::to_string(runeId) + " does not exist");
                    }
                }
                break;
            // Adds its own count test, then shares the id checks below. An empty list therefore
            // gives two errors, while a list of three gives the count error and still has each id
            // looked up.
            case Conf_ConditionType_Enum::SINGLE_NOT:
                if (para.size() != 1) {
                    context.RowError(conditions, row, "m_conditionPara",
                                     "SINGLE_NOT needs exactly one condition id, got " + std::to_string(para.size()));
                }
                [[fallthrough]];
            case Conf_ConditionType_Enum::MULTIPLE_OR:
            case Conf_ConditionType_Enum::MULTIPLE_AND:
                if (para.empty()) {
                    context.RowError(conditions, row, "m_conditionPara", "needs at least one condition id");
                }
                for (const int conditionId : para) {
                    if (conditions.Item(conditionId) == nullptr) {
                        context.RowError(conditions, row, "m_conditionPara",
                                         "condition " + std::to_string(conditionId) + " does not exist");
                    }
                }
                break;
        }
    }
    // Works on the whole table, since a cycle can span several rows. Missing children have been
    // reported by the loop above, which is why the walk passes over them silently.
    ConditionCycleFinder(context).Run();
}

void CheckItems(ContentCheckContext& context) {
    const Conf_Item& items = *context.tables.item;
    // Collected in a pass of its own because an item may belong to a pool that a later row opens;
    // with a single pass the result would depend on row order.
    std::set<int> openedPools;
    for (const Conf_Item_Struct& row : items.DataList()) {
        if (row.openPoolID() != 0) openedPools.insert(row.openPoolID());
    }
    for (const Conf_Item_Struct& row : items.DataList()) {
        CheckEffectList(context, items, row, "m_effectList", row.effectList(), EffectOwner::Prop);
        context.CheckTextId(items, row, "m_name", row.name(), true);
        context.CheckTextId(items, row, "m_effectDes", row.effectDes(), true);
        context.CheckTextArguments(items, row, "m_name", row.name(), 0);
        context.CheckTextArguments(items, row, "m_effectDes", row.effectDes(), 0);
        if (row.icon().empty()) context.RowError(items, row, "m_icon", "icon name must not be empty");
        if (row.poolID() < 0) context.RowError(items, row, "m_poolID", "pool ids must not be negative");
        if (row.openPoolID() < 0) context.RowError(items, row, "m_openPoolID", "pool ids must not be negative");
        // Pool 0 needs no opener. If three items are in pool 2 and no row has 2 as m_openPoolID,
        // all three are reported.
        if (row.poolID() > 0 && openedPools.count(row.poolID()) == 0) {
            context.RowError(
                items, row, "m_poolID",
                "pool " + std::to_string(row.poolID()) + " is never opened: no item has it as m_openPoolID");
        }
    }
}

void CheckCombineSkills(ContentCheckContext& context) {
    const Conf_CombineSkill& skills = *context.tables.combineSkill;
    // Separates the two meanings of a part: up to 999 it is a rune type, from 1000 a rune id.
    // Negative numbers fall on the type side and are refused there unless the enumeration has
    // them. The split holds only while rune type values stay at or below 999.
    constexpr int RuneTypeMaxId = 999;
    for (const Conf_CombineSkill_Struct& row : skills.DataList()) {
        const std::pair<const char*, int> parts[] = {
            {"m_part1", row.part1()}, {"m_part2", row.part2()}, {"m_part3", row.part3()}};
        for (const auto& [field, part] : parts) {
            if (part <= RuneTypeMaxId) {
                if (!IsEnumMember<Conf_RuneType_Enum>(part)) {
                    context.RowError(skills, row, field,
                                     std::to_string(part) +
                                         " is neither a rune type (Conf_RuneType_Enum) nor a rune id (1000 or more)");
                }
            } else if (context.tables.rune->Item(part) == nullptr) {
                context.RowError(skills, row, field, "rune " + std::to_string(part) + " does not exist");
            }
        }
        context.CheckTextId(skills, row, "m_name", row.name(), true);
        context.CheckTextArguments(skills, row, "m_name", row.name(), 0);
    }
}

void CheckCanUsedEffects(ContentCheckContext& context) {
    const Conf_CanUsedEffect& tools = *context.tables.canUsedEffect;
    for (const Conf_CanUsedEffect_Struct& row : tools.DataList()) {
        // A tool row has no separate effect field: its own id doubles as the effect id.
        if (context.tables.effect->Item(row.id()) == nullptr) {
            context.RowError(tools, row, "m_id", "effect " + std::to_string(row.id()) + " does not exist");
        }
        // FORM_PLATFORM has to be refused here, as TargetIdProblem finds no problem with it. Id 0
        // with another type is accepted.
        if (row.usedToIdType() == Conf_TargetIDType_Enum::FORM_PLATFORM) {
            context.RowError(tools, row, "m_usedToIdType", "FORM_PLATFORM cannot select the target of a tool");
            continue;
        }
        const std::string problem = TargetIdProblem(context.tables, row.usedToIdType(), row.usedToID());
        if (!problem.empty()) context.RowError(tools, row, "m_usedToID", problem);
    }
}

}  // namespace ConfigData
