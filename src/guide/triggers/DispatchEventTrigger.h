#pragma once
// DispatchEventTrigger: fires when the game event named by the step's first trigger argument
// (Conf_GameEvent_Enum: a rune placed, a cell lit as mergeable, a cell lit as usable) is
// dispatched on the event bus. Listens from creation on; `_adding` keeps it from listening twice.

#include "config/ConfigData/Conf_GameEvent.h"
#include "guide/triggers/BaseTrigger.h"

class DispatchEventTrigger final : public BaseTrigger {
public:
    DispatchEventTrigger(const ConfigData::Conf_Guide_Guide_Struct& data, std::function<void()> onTrigger);
    ~DispatchEventTrigger() override;

    void ClearListener() override;
    void HandleListener() override;
    bool Listening() const override { return _adding; }

private:
    void OnEvent();
    ConfigData::Conf_GameEvent_Enum Event() const;

    bool _adding = false;
};
