#pragma once
// Internal to the content checker: what each effect type needs from its Conf_Effect record —
// the parameter count its constructor checks, the trigger types it accepts, which owners it works
// for, its special variants, and which parameters name rune kinds (target id type + id pairs),
// effects or items. The game's effect classes log a wrong count or trigger and build the effect
// anyway; shipped content must not rely on that.

#include <initializer_list>
#include <vector>

#include "config/ConfigData/Conf_EffectType.h"
#include "config/ConfigData/Conf_TriggerType.h"

namespace ConfigData {

enum class EffectOwner {
    Rune,     // needs an owning rune (reads its cell, animates it)
    Prop,     // works only as an item's effect
    Any,      // rune or item
    Unknown,  // not restricted by the checker
};

// How a (target id type, id) parameter pair is used, which decides what values are allowed.
enum class TargetPairUse {
    Filter,  // picks targets: FORM_PLATFORM is refused, id 0 = any rune
    Create,  // names runes to create: FORM_PLATFORM only with id 0 (copy a rune on the machine)
    Weight,  // names runes whose draw weight changes: neither FORM_PLATFORM nor id 0
};

struct TargetPair {
    int index;  // of the id type; the id follows at index + 1
    TargetPairUse use;
};

enum class EffectReference {
    None,
    ItemId,     // p[index] is a Conf_Item id
    EffectId,   // p[index] is a Conf_Effect id
    RangeType,  // p[index] is a Conf_EffectRangeType_Enum value
    Direction,  // p[index] is a direction 1–4
};

struct EffectTypeRule {
    Conf_EffectType_Enum type;
    int paramCount;
    std::vector<Conf_TriggerType_Enum> triggers;
    EffectOwner owner;
    std::vector<TargetPair> pairs;
    std::vector<int> specialIds;
    EffectReference reference = EffectReference::None;
    int referenceIndex = 0;
};

// The rule of every Conf_EffectType_Enum member (nullptr for a value without one).
const EffectTypeRule* FindEffectTypeRule(Conf_EffectType_Enum type);

}  // namespace ConfigData
