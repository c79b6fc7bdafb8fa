#pragma once
// GuideTriggerFactory: the trigger of a step by its m_triggerType. Immediate has none (the step
// fires at once); Def and values outside the enumeration are content faults: logged, no trigger.

#include <functional>
#include <memory>

#include "config/ConfigData/Conf_Guide_Guide.h"

class BaseTrigger;

class GuideTriggerFactory {
public:
    static std::unique_ptr<BaseTrigger> GetTrigger(const ConfigData::Conf_Guide_Guide_Struct& data,
                                                   std::function<void()> onTrigger);
};
