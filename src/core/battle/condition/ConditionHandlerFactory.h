#pragma once
// ConditionHandlerFactory: makes the evaluator of a condition record, chosen by its type through
// an explicit table (ConditionType → handler class). A new handler is made on every call.
//
// A record is rejected (null, errors logged) when its type has no evaluator ("条件类型未实现") or
// when its tree names a condition missing from Conf_Condition, reaches a type without evaluator or
// loops (ConditionTreeCheck); a rejected condition never holds. Game thread only.

#include <memory>
#include <span>

#include "config/ConfigData/Conf_Condition.h"
#include "core/battle/condition/BaseConditionHandler.h"

class ConditionHandlerFactory {
public:
    // The table: every condition type that has a handler.
    static std::span<const ConfigData::Conf_ConditionType_Enum> HandledTypes();

    // The checked handler of `condition`, or null (see above).
    static std::unique_ptr<BaseConditionHandler> GetHandlerByCondition(const ConfigData::Conf_Condition_Struct& condition);

    // The handler by type alone, without the tree check (combinators make their children's
    // handlers with it once the root was checked). Null with "条件类型未实现" for an unknown type.
    static std::unique_ptr<BaseConditionHandler> CreateHandler(const ConfigData::Conf_Condition_Struct& condition);
};
