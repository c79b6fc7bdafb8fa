#pragma once
// MULTIPLE_OR: true at the first sub-condition that holds, in list order; no ids: false.

#include "core/battle/condition/BaseConditionHandler.h"

class ConditionHandlerOrOption final : public BaseConditionHandler {
public:
    using BaseConditionHandler::BaseConditionHandler;
    bool IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const override;
};
