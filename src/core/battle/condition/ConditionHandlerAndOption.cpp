/*
 * Asks sub-conditions in turn; ids after the first failure are neither looked up nor evaluated.
 */
#include "core/battle/condition/ConditionHandlerAndOption.h"

bool ConditionHandlerAndOption::IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const {
    for (const int conditionId : _condition.conditionPara()) {
        if (!ChildIsSuccess(conditionId, rune, lottoResult)) return false;
    }
    return true;
}
