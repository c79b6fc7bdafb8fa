/*
 * Searches the spin's picks for each required rune id and gives up at the first id not found.
 */
#include "core/battle/condition/ConditionHandlerExistRuneOnLottoResult.h"

#include <algorithm>

#include "core/battle/LottoResult.h"
#include "core/rune/BaseRune.h"

bool ConditionHandlerExistRuneOnLottoResult::IsSuccess(const BaseRune&, const LottoResult& lottoResult) const {
    const auto& picks = lottoResult.RuneList();
    for (const int runeId : _condition.conditionPara()) {
        // Null entries among the picks match no id and are not dereferenced.
        const bool found = std::any_of(picks.begin(), picks.end(),
                                       [runeId](const std::shared_ptr<BaseRune>& pick) { return pick && pick->ConfId() == runeId; });
        if (!found) return false;
    }
    return true;
}
