/*
 * Negates the answer of the first listed sub-condition.
 */
#include "core/battle/condition/ConditionHandlerNotOption.h"

#include "framework/common/Logger.h"

bool ConditionHandlerNotOption::IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const {
    const auto& para = _condition.conditionPara();
    // Must come before para.front(), which is undefined on an empty list.
    if (para.empty()) {
        Logger::Error("单条件非操作,没有配置条件ID");
        return true;
    }
    // Only logs; evaluation goes on with the first id.
    if (para.size() > 1) Logger::Error("单条件非操作,配置条件ID超过1条!将忽略多余的");
    return !ChildIsSuccess(para.front(), rune, lottoResult);
}
