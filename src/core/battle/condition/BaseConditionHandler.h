#pragma once
// BaseConditionHandler: the evaluator of one Conf_Condition record, asked whether the condition
// of a picked rune holds in a spin. Two leaf kinds look at the picks or at the machine; three
// combinators (or, and, not) evaluate other condition records by id, so conditions form trees.
//
// Made per question by ConditionHandlerFactory (which first rejects trees that name a missing
// condition or loop); handlers keep no state besides their record. Game thread only.

#include "config/ConfigData/Conf_Condition.h"

class BaseRune;
class LottoResult;

class BaseConditionHandler {
public:
    explicit BaseConditionHandler(const ConfigData::Conf_Condition_Struct& condition) : _condition(condition) {}
    virtual ~BaseConditionHandler() = default;
    BaseConditionHandler(const BaseConditionHandler&) = delete;
    BaseConditionHandler& operator=(const BaseConditionHandler&) = delete;

    const ConfigData::Conf_Condition_Struct& Condition() const { return _condition; }

    // `rune` is the pick whose condition is asked for; every condition looks at the whole spin or
    // the whole machine, so none of the handlers reads it.
    virtual bool IsSuccess(const BaseRune& rune, const LottoResult& lottoResult) const = 0;

protected:
    // A sub-condition of a combinator, by id: its handler's answer. The tree was checked when the
    // root handler was made; a row that is missing even so answers false with an error.
    static bool ChildIsSuccess(int conditionId, const BaseRune& rune, const LottoResult& lottoResult);

    // A copy: records built in code (tests) need not outlive the handler.
    const ConfigData::Conf_Condition_Struct _condition;
};
