/*
 * Fetches the battle's latest spin result and finds runes in it by object identity.
 */
#include "core/effect/lotto/LottoResultAccess.h"

#include "core/battle/BattleManager.h"
#include "core/battle/LottoResult.h"

LottoResult* LottoResultAccess::Current() { return BattleManager::HasIns() ? BattleManager::Ins()->LastLottoResult() : nullptr; }

// Two runes of the same configuration are different here; for a rune picked twice the first index
// is returned.
int LottoResultAccess::IndexOf(const LottoResult& result, const BaseRune& rune) {
    const auto& picks = result.RuneList();
    for (std::size_t i = 0; i < picks.size(); ++i) {
        if (picks[i].get() == &rune) return static_cast<int>(i);
    }
    return -1;
}
