#pragma once
// MULTIPLE_AND: false at the first sub-condition that fails, in list order; no ids: true.

#include "core/battle/condition/BaseConditionHandler.h"

class ConditionHandlerAndOption final : public BaseConditionHandler {
public:
    using BaseConditionHandler::BaseConditionHandler;
    bool IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const override;
};
