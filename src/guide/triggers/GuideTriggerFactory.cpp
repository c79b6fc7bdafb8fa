/*
 * Maps a guide step's trigger type to a trigger object holding the step's data and callback. A
 * view trigger is also started here, so it can fire before GetTrigger returns and before the
 * caller holds the pointer. A null result covers both Immediate and the logged faults, so the
 * caller must tell them apart by the type.
 */
#include "guide/triggers/GuideTriggerFactory.h"

#include "framework/common/Logger.h"
#include "guide/triggers/DispatchEventTrigger.h"
#include "guide/triggers/ViewTrigger.h"

std::unique_ptr<BaseTrigger> GuideTriggerFactory::GetTrigger(const ConfigData::Conf_Guide_Guide_Struct& data,
                                                             std::function<void()> onTrigger) {
    using ConfigData::Conf_Guide_TriggerType_Enum;
    switch (data.triggerType()) {
        case Conf_Guide_TriggerType_Enum::Def:
            Logger::Error("参数超出范围: Def 触发类型未实现默认");
            return nullptr;
        case Conf_Guide_TriggerType_Enum::Immediate: return nullptr;
        case Conf_Guide_TriggerType_Enum::ViewDisplay:
        case Conf_Guide_TriggerType_Enum::ViewDisable: {
            auto trigger = std::make_unique<ViewTrigger>(data, std::move(onTrigger),
                                                         data.triggerType() == Conf_Guide_TriggerType_Enum::ViewDisplay);
            trigger->Start();
            return trigger;
        }
        case Conf_Guide_TriggerType_Enum::DispatchEvent:
            return std::make_unique<DispatchEventTrigger>(data, std::move(onTrigger));
    }
    // Reached only by a number that matches no case, since each case returns.
    Logger::ErrorFormat("参数超出范围: m_triggerType = {0}", static_cast<int>(data.triggerType()));
    return nullptr;
}
