#pragma once
// BaseTrigger: what a tutorial step waits for before it fires. A trigger starts listening when
// it is created (or fires at once, see the view triggers); ClearListener stops it, HandleListener
// starts it again (nothing when it already listens). When it fires it first stops listening,
// then calls OnTrigger.

#include <functional>
#include <utility>

#include "config/ConfigData/Conf_Guide_Guide.h"

class BaseTrigger {
public:
    BaseTrigger(const ConfigData::Conf_Guide_Guide_Struct& data, std::function<void()> onTrigger)
        : Data(data), OnTrigger(std::move(onTrigger)) {}
    virtual ~BaseTrigger() = default;
    BaseTrigger(const BaseTrigger&) = delete;
    BaseTrigger& operator=(const BaseTrigger&) = delete;

    virtual void ClearListener() = 0;
    virtual void HandleListener() = 0;
    virtual bool Listening() const = 0;

    const ConfigData::Conf_Guide_Guide_Struct Data;
    const std::function<void()> OnTrigger;

protected:
    void Fire() {
        ClearListener();
        // Copied: the call may end the step that owns this trigger.
        const std::function<void()> onTrigger = OnTrigger;
        if (onTrigger) onTrigger();
    }
};
