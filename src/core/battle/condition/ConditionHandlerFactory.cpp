/*
 * Maps condition types to handler classes and makes handlers from that one table.
 * GetHandlerByCondition is the entry for a root condition: it checks the whole tree, then makes
 * only the root's handler. Child handlers are made later through CreateHandler, while the root is
 * being evaluated.
 */
#include "core/battle/condition/ConditionHandlerFactory.h"

#include <array>

#include "config/TablestoreSingle.h"
#include "core/battle/condition/ConditionHandlerAndOption.h"
#include "core/battle/condition/ConditionHandlerExistRuneOnLottoResult.h"
#include "core/battle/condition/ConditionHandlerExistRuneOnPlatform.h"
#include "core/battle/condition/ConditionHandlerNotOption.h"
#include "core/battle/condition/ConditionHandlerOrOption.h"
#include "core/battle/condition/ConditionTreeCheck.h"
#include "framework/common/Logger.h"

namespace {

using ConfigData::Conf_Condition_Struct;
using ConfigData::Conf_ConditionType_Enum;

using Create = std::unique_ptr<BaseConditionHandler> (*)(const Conf_Condition_Struct&);

// Gives every handler class a creator with the same signature, so that its address fits in the
// table below.
template <class Handler>
std::unique_ptr<BaseConditionHandler> Make(const Conf_Condition_Struct& condition) {
    return std::make_unique<Handler>(condition);
}

struct Entry {
    Conf_ConditionType_Enum type;
    Create create;
};

// A row here also makes the type known to ConditionTreeCheck, through HandledTypes. A new type
// whose parameters are condition ids must be added to ConditionTreeCheck::IsCombinator as well, or
// its children go unchecked.
constexpr std::array kHandlers = {
    Entry{Conf_ConditionType_Enum::EXIST_RUNE_ON_LOTTO_RESULT, &Make<ConditionHandlerExistRuneOnLottoResult>},
    Entry{Conf_ConditionType_Enum::EXIST_RUNE_ON_PLATFORM, &Make<ConditionHandlerExistRuneOnPlatform>},
    Entry{Conf_ConditionType_Enum::MULTIPLE_OR, &Make<ConditionHandlerOrOption>},
    Entry{Conf_ConditionType_Enum::MULTIPLE_AND, &Make<ConditionHandlerAndOption>},
    Entry{Conf_ConditionType_Enum::SINGLE_NOT, &Make<ConditionHandlerNotOption>},
};

// Derived from kHandlers at compile time, so the two lists cannot drift apart. It has static
// storage, which keeps the span returned by HandledTypes valid.
constexpr std::array kHandledTypes = [] {
    std::array<Conf_ConditionType_Enum, kHandlers.size()> types{};
    for (std::size_t i = 0; i < kHandlers.size(); ++i) types[i] = kHandlers[i].type;
    return types;
}();

}  // namespace

std::span<const ConfigData::Conf_ConditionType_Enum> ConditionHandlerFactory::HandledTypes() { return kHandledTypes; }

std::unique_ptr<BaseConditionHandler> ConditionHandlerFactory::CreateHandler(const Conf_Condition_Struct& condition) {
    for (const Entry& entry : kHandlers) {
        if (entry.type == condition.conditionType()) return entry.create(condition);
    }
    Logger::Error("条件类型未实现");
    return nullptr;
}

std::unique_ptr<BaseConditionHandler> ConditionHandlerFactory::GetHandlerByCondition(const Conf_Condition_Struct& condition) {
    const auto* table = ConfigData::TablestoreSingle<ConfigData::Conf_Condition>::ins();
    const std::vector<ConditionTreeFault> faults = ConditionTreeCheck::CheckTree(table, condition);
    if (faults.empty()) return CreateHandler(condition);
    for (const ConditionTreeFault& fault : faults) {
        // An unknown type gets the same message as in CreateHandler. Other faults name the
        // condition that holds the bad reference: if condition 3 names a missing 7, the log shows
        // id 3 and "condition 7 does not exist".
        if (fault.kind == ConditionTreeFault::Kind::UnknownType) {
            Logger::Error("条件类型未实现");
        } else {
            Logger::ErrorFormat("条件配置错误,条件ID: {0}: {1}", fault.conditionId, fault.Describe());
        }
    }
    return nullptr;
}
