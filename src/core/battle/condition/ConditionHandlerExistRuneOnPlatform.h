#pragma once
// EXIST_RUNE_ON_PLATFORM: every rune id of the record is on the machine (RunePlatform::Current);
// no platform counts as an empty machine.

#include "core/battle/condition/BaseConditionHandler.h"

class ConditionHandlerExistRuneOnPlatform final : public BaseConditionHandler {
public:
    using BaseConditionHandler::BaseConditionHandler;
    bool IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const override;
};
