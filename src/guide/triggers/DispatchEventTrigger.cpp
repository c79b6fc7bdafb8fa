/*
 * Ties a step to one game event. Data is const, so Event gives the same id when the listener is
 * added and when it is removed.
 */
#include "guide/triggers/DispatchEventTrigger.h"

#include "config/ConfGameEventDataCache.h"

DispatchEventTrigger::DispatchEventTrigger(const ConfigData::Conf_Guide_Guide_Struct& data, std::function<void()> onTrigger)
    : BaseTrigger(data, std::move(onTrigger)) {
    HandleListener();
}

// The listener was registered with a raw this, so it has to be removed before the object goes.
DispatchEventTrigger::~DispatchEventTrigger() { ClearListener(); }

ConfigData::Conf_GameEvent_Enum DispatchEventTrigger::Event() const {
    // An empty list reaches the cache's own out-of-range report.
    return static_cast<ConfigData::Conf_GameEvent_Enum>(Data.triggerArgList().empty() ? 0 : Data.triggerArgList()[0]);
}

void DispatchEventTrigger::HandleListener() {
    if (_adding) return;
    _adding = true;
    ConfGameEventDataCache::AddListener(Event(), this, &DispatchEventTrigger::OnEvent);
}

void DispatchEventTrigger::ClearListener() {
    if (!_adding) return;
    _adding = false;
    ConfGameEventDataCache::RemoveListener(Event(), this, &DispatchEventTrigger::OnEvent);
}

// Fire stops listening first, so a second event does nothing until HandleListener is called again.
void DispatchEventTrigger::OnEvent() { Fire(); }
