/*
 * Keeps one table row per effect type, saying what content must supply for an effect of that type,
 * and finds a row by type. The table is built on the first lookup and does not change afterwards,
 * so a pointer handed out stays valid until static objects are destroyed. The reference checks
 * compare a rule's owner with the list an effect appears in, and its other fields with the
 * effect's own record. Once the parameter count matches, they index the parameters by the rule's
 * numbers without another bounds check, so a row's indexes must fit its own count.
 */
#include "config/ContentCheckerEffectRules.h"

namespace ConfigData {
namespace {

using T = Conf_TriggerType_Enum;
using E = Conf_EffectType_Enum;
using O = EffectOwner;
constexpr TargetPairUse Filter = TargetPairUse::Filter;
constexpr TargetPairUse Create = TargetPairUse::Create;
constexpr TargetPairUse Weight = TargetPairUse::Weight;

const std::vector<EffectTypeRule>& Rules() {
    // Fields follow EffectTypeRule: type, parameter count, triggers, owner, pairs, special ids,
    // then an optional reference and its index, which default to None and 0. A pair covers its
    // index and the next one, so the highest pair index plus 1 must stay below the count: with 6
    // parameters, the pair at 4 uses p[4] and p[5], and one at 5 would read past the end.
    static const std::vector<EffectTypeRule> rules = {
        // Damage
        {E::ADD_ATK_ON_TARGET_DESTROY, 3, {T::APPEAR}, O::Rune, {{0, Filter}}, {}},
        {E::MULTIPLY_DAMAGE_BY_DESTROY_TARGET_COUNT, 4, {T::AFTER_ROLE_ATTACK, T::DISAPPEAR}, O::Rune, {{0, Filter}}, {1, 2, 3, 4}},
        {E::ADD_ATK_AND_DESTROY_TARGET, 5, {T::ROUND_BEGIN}, O::Rune, {{0, Filter}}, {}},
        {E::MULTIPLY_DAMAGE_BY_SELF_DAMAGE, 2, {T::DISAPPEAR}, O::Rune, {}, {}},
        {E::ADD_DAMAGE_ON_FINISH_LOTTO, 1, {T::AFTER_ROLE_ATTACK, T::DISAPPEAR}, O::Any, {}, {}},
        {E::MULTIPLY_DAMAGE_BY_ABSORB_PROPS_COUNT, 2, {T::USE}, O::Prop, {}, {}, EffectReference::ItemId, 0},
        {E::MULTIPLY_DAMAGE_BY_ROUND_DESTROY_RUNE_COUNT, 1, {T::AFTER_ROLE_ATTACK}, O::Prop, {}, {}},
        {E::ATK_ADD_ALL_TARGET_DAMAGE, 2, {T::APPEAR}, O::Rune, {{0, Filter}}, {}},
        // Round counting
        {E::CHANGE_IDENTITY_BY_ROUND, 3, {T::APPEAR, T::ROUND_BEGIN}, O::Unknown, {{0, Create}}, {}},
        {E::DESTROY_TARGET_BY_ROUND, 5, {T::APPEAR, T::ROUND_BEGIN, T::DISAPPEAR, T::USE}, O::Any, {{0, Filter}}, {}},
        {E::ADD_RUNE_RANDOM_POS_BY_ROUND, 4, {T::APPEAR, T::ROUND_BEGIN, T::DISAPPEAR}, O::Any, {{0, Create}}, {}},
        {E::SELECT_ADD_RUNE_BY_ROUND, 4, {T::APPEAR, T::ROUND_BEGIN, T::DISAPPEAR, T::USE}, O::Any, {{0, Create}}, {}},
        // Aura buffs
        {E::MULTIPLY_ATK_FOR_TARGET, 3, {T::APPEAR, T::DISAPPEAR, T::USE}, O::Unknown, {{0, Filter}}, {}},
        {E::ADD_ATK_FOR_TARGET, 3, {T::APPEAR, T::DISAPPEAR, T::USE}, O::Unknown, {{0, Filter}}, {}},
        {E::TARGET_RUNE_EFFECT_PROBABILITY_ADD, 3, {T::APPEAR}, O::Unknown, {{0, Filter}}, {}},
        {E::INVALIDATE_THE_EFFECT_ID, 1, {T::APPEAR}, O::Unknown, {}, {}, EffectReference::EffectId, 0},
        {E::CHANGE_CHANGE_IDENTITY_TARGET, 4, {T::APPEAR}, O::Unknown, {{0, Filter}, {2, Create}}, {}},
        {E::TARGET_RUNE_EFFECT_ADD_CONTINUOUS_TRIGGER_PROBABILITY, 3, {T::APPEAR}, O::Unknown, {{0, Filter}}, {}},
        {E::TARGET_RUNE_EFFECT_ROUND_REDUCE_N, 3, {T::APPEAR}, O::Unknown, {{0, Filter}}, {}},
        {E::TARGET_RUNE_EFFECT_PROBABILITY_ADD_BY_TARGET_COUNT, 3, {T::APPEAR}, O::Unknown, {{0, Filter}}, {}},
        {E::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR, 1, {T::USE}, O::Rune, {}, {1}},
        // Spin result and role survival
        {E::ABSORB_REPLACE, 3, {T::FINISH_SELECT}, O::Rune, {{0, Filter}}, {}},
        {E::REPLACE_TARGET_IN_LOTTO_RESULT, 3, {T::FINISH_SELECT}, O::Rune, {{0, Filter}}, {}},
        {E::REPLACE_RUNE_BY_DIRECTION_IN_LOTTO_RESULT, 1, {T::FINISH_SELECT}, O::Rune, {}, {}, EffectReference::Direction, 0},
        {E::ROLE_RESURRECTION, 0, {T::ROLE_DIE}, O::Any, {}, {}},
        {E::RESIST_FATAL_INJURY, 0, {T::APPEAR}, O::Any, {}, {}},
        // Spawning and self-destruction
        {E::DESTROY_SELF_ON_RANGE_HAS_TARGET, 2, {T::APPEAR, T::ROUND_BEGIN}, O::Rune, {{0, Filter}}, {}},
        {E::ADD_RUNE_RANDOM_POS_ON_TARGET_RUNE_DESTROY, 6, {T::APPEAR}, O::Any, {{0, Filter}, {4, Create}}, {}},
        {E::DESTROY_TARGET_RUNE_AND_ADD_RUNE_RANDOM_POS, 7, {T::ROUND_BEGIN}, O::Rune, {{0, Filter}, {3, Create}}, {}},
        {E::ON_RANDOM_ADD_RUNE_IS_DEMON_DESTROY_SELF, 5, {T::ROUND_BEGIN}, O::Rune, {{0, Create}, {3, Filter}}, {}},
        {E::CHANGE_IDENTITY_ON_DESTROY_TARGET_COUNT_REACH_N, 5, {T::ROUND_BEGIN}, O::Rune, {{0, Filter}, {3, Create}}, {}},
        {E::ON_ADD_RUNE_FAIL_ADD_ATK, 4, {T::ROUND_BEGIN}, O::Rune, {{0, Create}}, {1}},
        // Bullets, spin weights and spin range
        {E::EMISSION_BULLET_ADDITIONAL_DAMAGE, 3, {T::AFTER_ROLE_ATTACK}, O::Rune, {}, {1, 2, 3, 4}},
        {E::ADDITIONAL_EMISSION_BULLET, 3, {T::APPEAR}, O::Prop, {{0, Filter}}, {}},
        {E::SUPPLEMENT_BULLET, 3, {T::ROUND_BEGIN}, O::Rune, {{0, Filter}}, {}},
        {E::ADD_ONCE_LOTTO_WEIGHT_BY_BULLET_COUNT, 3, {T::APPEAR}, O::Any, {{0, Weight}}, {}},
        {E::TARGET_RUNE_RANDOM_WEIGHT_ADDITION, 3, {T::APPEAR}, O::Any, {{0, Weight}}, {}},
        {E::SET_LOTTO_RANGE_ON_ONLY_OWNED_TARGET_RUNE, 3, {T::APPEAR}, O::Any, {{0, Filter}}, {}, EffectReference::RangeType, 2},
        {E::HAVE_OTHER_RUNE_CANT_RANDOM_SELF, 0, {T::APPEAR}, O::Rune, {}, {}},
    };
    return rules;
}

}  // namespace

// Scans the rows in order and returns the address of the first match, so a second row for the same
// type would never be found. The vector must stay unmodified once built, because growing it could
// move the rows and leave earlier results dangling.
const EffectTypeRule* FindEffectTypeRule(Conf_EffectType_Enum type) {
    for (const EffectTypeRule& rule : Rules()) {
        if (rule.type == type) return &rule;
    }
    // CheckEffects reports a null result at the effect's own row; the owner check skips it, so the
    // error is not repeated for each list that uses the effect.
    return nullptr;
}

}  // namespace ConfigData
