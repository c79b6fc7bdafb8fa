#pragma once
// SINGLE_NOT: the negation of its one sub-condition. No id: error "单条件非操作,没有配置条件ID"
// and true; more than one: error "单条件非操作,配置条件ID超过1条!将忽略多余的" and the first is used.

#include "core/battle/condition/BaseConditionHandler.h"

class ConditionHandlerNotOption final : public BaseConditionHandler {
public:
    using BaseConditionHandler::BaseConditionHandler;
    bool IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const override;
};
