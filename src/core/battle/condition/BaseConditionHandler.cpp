/*
 * Answers one sub-condition for a combinator: finds its row, makes a handler for this single
 * question and drops it after the answer. Combinators among the children come back here, so the
 * recursion follows the tree.
 */
#include "core/battle/condition/BaseConditionHandler.h"

#include "config/ConfigData/Conf_Condition.h"
#include "config/TablestoreSingle.h"
#include "core/battle/condition/ConditionHandlerFactory.h"
#include "framework/common/Logger.h"

bool BaseConditionHandler::ChildIsSuccess(int conditionId, const BaseRune& rune, const LottoResult& lottoResult) {
    const ConfigData::Conf_Condition* table = ConfigData::TablestoreSingle<ConfigData::Conf_Condition>::ins();
    const ConfigData::Conf_Condition_Struct* child = table != nullptr ? table->Item(conditionId) : nullptr;
    if (child == nullptr) {
        Logger::ErrorFormat("条件ID不存在: {0}", conditionId);
        return false;
    }
    const std::unique_ptr<BaseConditionHandler> handler = ConditionHandlerFactory::CreateHandler(*child);
    // A type without a handler counts as false.
    return handler != nullptr && handler->IsSuccess(rune, lottoResult);
}
