#pragma once
// GameRandomizerData: the per-battle state that steers the randomizer's draws — extra weight per
// rune record, the item pools opened by held items — and three filter switches the tutorial
// guide sets for the first battles.
//
// Static state for the whole process. InitData (battle start) clears the weights and pools, not
// the switches; the weights and pools are saved with the battle, the switches are not.
// ResetState clears everything. Game thread only.

#include <utility>
#include <vector>

#include "config/ConfigData/Conf_TargetIDType.h"
#include "core/archive/RandomizerDataArchive.h"

class GameRandomizerData {
public:
    // ---- Tutorial switches (guide data steps "OnlyRandomHasEffectRune", "CantRandomCanUsedRune",
    // "CantRandomCanMergeRune") -----------------------------------------------------------------------
    // Generation keeps only runes with at least one effect.
    static bool OnlyRandomHasEffectRune();
    static void SetOnlyRandomHasEffectRune(bool on);
    // Generation drops runes that can be used on other runes.
    static bool CantRandomCanUsedRune();
    static void SetCantRandomCanUsedRune(bool on);
    // Generation drops runes that are an ingredient of a merge.
    static bool CantRandomCanMergeRune();
    static void SetCantRandomCanMergeRune(bool on);

    // ---- Weights ------------------------------------------------------------------------------------
    // Rune record id → weight added to its m_weight (may be negative), in the order entries were
    // first made: generation walks it in that order.
    static const std::vector<std::pair<int, int>>& RuneWeightAdditionDic();
    // The addition for one rune record; 0 when it has none.
    static int RuneWeightAdditionOf(int runeId);
    // Adds `addition` to one rune (RUNE) or to every rune record of a type, colour, hide type or
    // quality. FORM_PLATFORM is refused ("增加权重不能配置符文平台ID类型"), so is id 0
    // ("全部都增加权重,没有意义!"); a type outside the enumeration is logged and changes nothing.
    static void RuneWeightAddition(ConfigData::Conf_TargetIDType_Enum idType, int id, int addition);
    // Takes `reduce` off the same targets: an existing entry drops by it and is removed at ≤ 0; a
    // rune without entry gets −reduce. Same refusals (id 0: "全部都减少权重,没有意义!").
    static void RuneWeightReduce(ConfigData::Conf_TargetIDType_Enum idType, int id, int reduce);

    // ---- Item pools -----------------------------------------------------------------------------------
    // Pool ids opened by held items, in order of opening (duplicates possible).
    static const std::vector<int>& OpeningPools();
    // Opens the pool in the item index and records it.
    static void OpenPropsPool(int poolId);
    // Closes it and forgets every record of it.
    static void ClosePropsPool(int poolId);

    // ---- Battle life ------------------------------------------------------------------------------------
    // Battle start: only pool 0 open, no weights, no opened pools.
    static void InitData();
    static Core::Archive::RandomizerDataArchive CreateArchive();
    // Merges the saved weights in (a saved rune overwrites its entry), restores the opened pools
    // and opens them again in the item index.
    static void ApplyArchive(const Core::Archive::RandomizerDataArchive& archive);

    // Everything back to the start of the process (switches too); registered with GlobalState.
    static void ResetState();

private:
    // The rune record ids that RUNE / ATTRIBUTE / COLOR / HIDE_TYPE / QUALITY + id name; false
    // (logged) for a type outside the enumeration.
    static bool TargetRuneIds(ConfigData::Conf_TargetIDType_Enum idType, int id, std::vector<int>& runeIds);
    static void AddToRune(int runeId, int addition);
    static void ReduceRune(int runeId, int reduce);
};
