/*
 * Asks sub-conditions in turn; ids after the first success are neither looked up nor evaluated.
 */
#include "core/battle/condition/ConditionHandlerOrOption.h"

bool ConditionHandlerOrOption::IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const {
    for (const int conditionId : _condition.conditionPara()) {
        if (ChildIsSuccess(conditionId, rune, lottoResult)) return true;
    }
    return false;
}
