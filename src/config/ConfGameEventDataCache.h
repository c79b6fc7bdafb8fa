#pragma once
// The bridge from the tutorial data to the event bus: a guide step that waits for a
// Conf_GameEvent_Enum value registers a parameterless listener for the matching event class
// (InsertedRuneToPlatformEve, RuneCanMergeEve, RuneCanUsedEve) at priority 0, and removes it with
// the same object and method (or function). A value outside the enumeration is a caller's fault:
// it logs an error naming the parameter "e" and registers nothing.
//
// No state of its own: the registrations live on the EventManager.

#include "config/ConfigData/Conf_GameEvent.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

class ConfGameEventDataCache {
public:
    template <class C>
    static void AddListener(ConfigData::Conf_GameEvent_Enum e, C* object, void (C::*action)()) {
        ForEvent(e, [&]<class T>() { Orvel::Event::EventManager::AddListener<T>(object, action, 0); });
    }
    template <class C>
    static void RemoveListener(ConfigData::Conf_GameEvent_Enum e, C* object, void (C::*action)()) {
        ForEvent(e, [&]<class T>() { Orvel::Event::EventManager::RemoveListener<T>(object, action); });
    }
    static void AddListener(ConfigData::Conf_GameEvent_Enum e, void (*action)());
    static void RemoveListener(ConfigData::Conf_GameEvent_Enum e, void (*action)());

private:
    // Calls `apply.template operator()<EventClass>()` for the event class of `e`.
    template <class F>
    static void ForEvent(ConfigData::Conf_GameEvent_Enum e, F&& apply) {
        using ConfigData::Conf_GameEvent_Enum;
        switch (e) {
            case Conf_GameEvent_Enum::InsertedRuneToPlatformEve:
                apply.template operator()<InsertedRuneToPlatformEve>();
                return;
            case Conf_GameEvent_Enum::RuneCanMergeEve:
                apply.template operator()<RuneCanMergeEve>();
                return;
            case Conf_GameEvent_Enum::RuneCanUsedEve:
                apply.template operator()<RuneCanUsedEve>();
                return;
        }
        ReportOutOfRange(e);
    }
    static void ReportOutOfRange(ConfigData::Conf_GameEvent_Enum e);
};
