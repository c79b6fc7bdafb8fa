#pragma once
// EXIST_RUNE_ON_LOTTO_RESULT: every rune id of the record is among the spin's picks (a repeated
// id needs one pick only; no ids: true).

#include "core/battle/condition/BaseConditionHandler.h"

class ConditionHandlerExistRuneOnLottoResult final : public BaseConditionHandler {
public:
    using BaseConditionHandler::BaseConditionHandler;
    bool IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const override;
};
