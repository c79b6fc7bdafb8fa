/*
 * Serves the plain-function overloads, with ForEvent turning the runtime enum value into the event
 * class the EventManager templates need.
 */
#include "config/ConfGameEventDataCache.h"

#include "framework/common/Logger.h"

void ConfGameEventDataCache::AddListener(ConfigData::Conf_GameEvent_Enum e, void (*action)()) {
    ForEvent(e, [&]<class T>() { Orvel::Event::EventManager::AddListener<T>(action, 0); });
}

void ConfGameEventDataCache::RemoveListener(ConfigData::Conf_GameEvent_Enum e, void (*action)()) {
    ForEvent(e, [&]<class T>() { Orvel::Event::EventManager::RemoveListener<T>(action); });
}

// Reached only when no case in ForEvent matched, as each case returns.
void ConfGameEventDataCache::ReportOutOfRange(ConfigData::Conf_GameEvent_Enum e) {
    Logger::ErrorFormat("参数超出范围: e = {0}", static_cast<int>(e));
}
