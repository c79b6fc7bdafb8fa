/*
 * Searches the machine's owned runes for each required id, ignoring the spin.
 */
#include "core/battle/condition/ConditionHandlerExistRuneOnPlatform.h"

#include <algorithm>

#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"

bool ConditionHandlerExistRuneOnPlatform::IsSuccess(const BaseRune&, const LottoResult&) const {
    const RunePlatform* platform = RunePlatform::Current();
    for (const int runeId : _condition.conditionPara()) {
        // Tested inside the loop, so a record without ids holds even when there is no platform, as
        // it does on an empty machine.
        if (platform == nullptr) return false;
        const auto& owned = platform->OwnedRuneView();
        const bool found = std::any_of(owned.begin(), owned.end(),
                                       [runeId](const std::shared_ptr<BaseRune>& rune) { return rune->ConfId() == runeId; });
        if (!found) return false;
    }
    return true;
}
