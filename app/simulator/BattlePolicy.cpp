/*
 * Chooses runes, cells and held items for the built-in player by ranking the candidates and
 * keeping the best. Ranks are tuples compared element by element, and on an equal rank the earlier
 * candidate stays, so the order of the offer and of the cells matters. HighlightOf decides what a
 * cell allows; ChoosePlacement asks it about each cell, keeps the best cell of each kind and only
 * then chooses between the kinds. The functions just return a choice, and carrying it out is left
 * to the caller.
 */
#include "app/simulator/BattlePolicy.h"

#include <algorithm>
#include <tuple>

#include "core/rune/ConfCanUsedEffectDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "config/ConfigData/Conf_TriggerType.h"
#include "core/battle/BattleManager.h"
#include "core/battle/Monster.h"
#include "core/battle/Role.h"
#include "core/battle/props/BaseProps.h"
#include "core/effect/BaseEffect.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

namespace BattlePolicy {

namespace {

// Orders merge results and offered runes: higher quality, then higher base damage, then lower id.
std::tuple<int, int, int> RecordRank(const ConfigData::Conf_Rune_Struct& record) {
    // The id is negated so that the greater tuple has the lower id: with equal quality and damage,
    // ids 12 and 30 give -12 and -30, and 12 wins.
    return {static_cast<int>(record.quality()), record.baseDamage(), -record.id()};
}

// `best` is output only: the first merge found overwrites what was passed in, and it stays
// untouched when the result is false. The owned rune's id goes first in the lookup, as in
// HighlightOf.
bool MergesWithMachine(const RunePlatform& platform, const BaseRune& rune, std::tuple<int, int, int>& best) {
    bool found = false;
    for (const auto& owned : platform.OwnedRuneView()) {
        if (const ConfigData::Conf_Rune_Struct* result = ConfRuneDataCache::Merge(owned->ConfId(), rune.ConfId())) {
            const auto rank = RecordRank(*result);
            if (!found || rank > best) best = rank;
            found = true;
        }
    }
    return found;
}

// Direction matters: the offered rune is the tool and the owned one its target.
bool UsableOnMachine(const RunePlatform& platform, const BaseRune& rune) {
    return std::any_of(platform.OwnedRuneView().begin(), platform.OwnedRuneView().end(),
                       [&](const auto& owned) { return ConfCanUsedEffectDataCache::CanUseTo(rune, *owned); });
}

// A tool whose use takes the target off the machine (destroys it, or takes its cell): spent on
// the weakest rune, where other tools go to the strongest.
bool ToolRemovesTarget(const BaseRune& tool) {
    using ConfigData::Conf_EffectType_Enum;
    // One matching effect is enough, but it must have the USE trigger; the same effect type under
    // another trigger does not make the tool a removing one.
    return std::any_of(tool.Effects().begin(), tool.Effects().end(), [](const auto& effect) {
        if (!effect || effect->TriggerType() != ConfigData::Conf_TriggerType_Enum::USE) return false;
        const Conf_EffectType_Enum type = effect->EffectStruct().effectType();
        return type == Conf_EffectType_Enum::DESTROY_TARGET_BY_ROUND || type == Conf_EffectType_Enum::ALL_RUNE_COLOR_TO_REPLACE_RUNE_COLOR;
    });
}

bool HasUseEffect(const BaseProps& props) {
    return std::any_of(props.EffectListReadOnly().begin(), props.EffectListReadOnly().end(), [](const auto& effect) {
        return effect && effect->TriggerType() == ConfigData::Conf_TriggerType_Enum::USE;
    });
}

// Trigger and type must match on the same effect. An item with a USE effect of another type, plus
// this type under another trigger, does not count.
bool HasUseEffectOfType(const BaseProps& props, ConfigData::Conf_EffectType_Enum type) {
    return std::any_of(props.EffectListReadOnly().begin(), props.EffectListReadOnly().end(), [type](const auto& effect) {
        return effect && effect->TriggerType() == ConfigData::Conf_TriggerType_Enum::USE && effect->EffectStruct().effectType() == type;
    });
}

}  // namespace

// An occupant that can be both used on and merged with gives Use, so that cell is not reported as
// a merge. On a machine with room, an occupied cell that allows neither gives nothing.
std::optional<PlacementKind> HighlightOf(const RunePlatform& platform, const BaseRune& selecting, RuneCell cell) {
    BaseRune* occupant = platform.Item(cell);
    const bool full = platform.IsFull();
    if (!occupant) {
        if (full) return std::nullopt;
        return PlacementKind::Place;
    }
    const bool canUse = ConfCanUsedEffectDataCache::CanUseTo(selecting, *occupant);
    const bool canMerge = ConfRuneDataCache::Merge(occupant->ConfId(), selecting.ConfId()) != nullptr;
    // The tap rule: use before merge before replace.
    if (canUse) return PlacementKind::Use;
    if (canMerge) return PlacementKind::Merge;
    // An occupied cell lights for replacing only when the machine is full.
    if (full) return PlacementKind::Replace;
    return std::nullopt;
}

// The class is compared first, so a low-quality rune that merges (2, ...) beats a top-quality one
// that has no match on the machine (0, ...). Null entries are skipped.
std::shared_ptr<BaseRune> ChooseOfferedRune(const std::vector<std::shared_ptr<BaseRune>>& offer, const RunePlatform& platform) {
    std::shared_ptr<BaseRune> chosen;
    // (class: 2 merges, 1 usable, 0 other; then the class's own rank).
    std::tuple<int, std::tuple<int, int, int>> chosenRank{};
    for (const auto& rune : offer) {
        if (!rune) continue;
        std::tuple<int, int, int> mergeRank{};
        std::tuple<int, std::tuple<int, int, int>> rank;
        if (MergesWithMachine(platform, *rune, mergeRank)) rank = {2, mergeRank};
        else if (UsableOnMachine(platform, *rune)) rank = {1, RecordRank(rune->Conf())};
        else rank = {0, RecordRank(rune->Conf())};
        // The first rune is taken whatever its rank: one with quality and damage 0 and a positive
        // id ranks below the zeroed start value and would otherwise lose to it.
        if (!chosen || rank > chosenRank) {
            chosen = rune;
            chosenRank = rank;
        }
    }
    return chosen;
}

std::optional<Placement> ChoosePlacement(const RunePlatform& platform, const BaseRune& selecting) {
    std::optional<Placement> merge, use, place, replace;
    std::tuple<int, int, int> bestMerge{};
    const bool removesTarget = ToolRemovesTarget(selecting);
    std::int64_t bestTarget = 0;
    std::tuple<std::int64_t, int> weakest{};
    // Rows outside and columns inside visit the cells in number order; with the strict comparisons
    // below, a tie therefore goes to the lowest cell number.
    for (int y = 0; y < RunePlatform::MatriSize.y; ++y) {
        for (int x = 0; x < RunePlatform::MatriSize.x; ++x) {
            const RuneCell cell{x, y};
            const std::optional<PlacementKind> kind = HighlightOf(platform, selecting, cell);
            if (!kind) continue;
            BaseRune* occupant = platform.Item(cell);
            switch (*kind) {
                case PlacementKind::Merge: {
                    // The result can be dereferenced because HighlightOf answers Merge only when
                    // this same lookup, with the ids in this order, is not null.
                    const auto rank = RecordRank(*ConfRuneDataCache::Merge(occupant->ConfId(), selecting.ConfId()));
                    if (!merge || rank > bestMerge) {
                        merge = Placement{cell, *kind};
                        bestMerge = rank;
                    }
                    break;
                }
                case PlacementKind::Use: {
                    const std::int64_t damage = occupant->GetDamage();
                    // With targets of damage 40, 15 and 90, a tool that removes its target picks
                    // 15 and any other tool picks 90.
                    if (!use || (removesTarget ? damage < bestTarget : damage > bestTarget)) {
                        use = Placement{cell, *kind};
                        bestTarget = damage;
                    }
                    break;
                }
                case PlacementKind::Place:
                    if (!place) place = Placement{cell, *kind};
                    break;
                case PlacementKind::Replace: {
                    // Quality only breaks ties: of two runes with damage 20, the one of lower
                    // quality is replaced.
                    const std::tuple<std::int64_t, int> rank{occupant->GetDamage(), static_cast<int>(occupant->RuneQuality())};
                    if (!replace || rank < weakest) {
                        replace = Placement{cell, *kind};
                        weakest = rank;
                    }
                    break;
                }
            }
        }
    }
    // `place` and `replace` are not both set, as one needs room on the machine and the other a
    // full one. If no cell lit up, `replace` is empty and so is the answer.
    if (merge) return merge;
    if (use) return use;
    if (place) return place;
    return replace;
}

// With 7 items held an eighth is taken; with 8 the offer is declined.
bool ShouldTakeProps(const BattleManager& battle) { return static_cast<int>(battle.PropsList().size()) < MaxHeldProps; }

BaseProps* ChoosePropsToUse(const BattleManager& battle) {
    ::Monster* monster = battle.Monster();
    ::Role* role = battle.Role();
    if (!monster || !monster->Data() || !role || !role->Data()) return nullptr;
    // An item that offers runes is worth using whenever a cell is free for them.
    const RunePlatform* platform = RunePlatform::Current();
    if (platform && !platform->IsFull()) {
        for (const auto& props : battle.PropsList()) {
            if (HasUseEffectOfType(*props, ConfigData::Conf_EffectType_Enum::SELECT_ADD_RUNE_BY_ROUND)) return props.get();
        }
    }
    const bool boss = monster->Data()->IsBoss();
    // Exactly half is not hurt: with a maximum of 100, 50 does not count and 49 does. Doubling HP
    // avoids rounding an odd maximum: of 101, 50 counts.
    const bool hurt = role->Data()->Hp() * 2 < role->Data()->MaxHp();
    if (!boss && !hurt) return nullptr;
    // The first item in held order that has a USE effect is taken; items are not ranked against
    // each other.
    for (const auto& props : battle.PropsList()) {
        if (HasUseEffect(*props)) return props.get();
    }
    return nullptr;
}

}  // namespace BattlePolicy
