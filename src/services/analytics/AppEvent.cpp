/*
 * Collects an event's attributes in insertion order and hands the finished event to
 * AppEventsAnalytics; Add returns the same object, on a refused key too, so calls chain until
 * Build.
 */
#include "services/analytics/AppEvent.h"

#include <algorithm>

#include "framework/common/Logger.h"
#include "services/analytics/AppEventsAnalytics.h"

AppEvent& AppEvent::Add(std::string_view key, std::string_view value) {
    const bool present = std::any_of(EventData.begin(), EventData.end(), [&](const auto& entry) { return entry.first == key; });
    if (present) {
        Logger::Error("添加了重复的Key: " + std::string(key));
        return *this;
    }
    EventData.emplace_back(std::string(key), std::string(value));
    return *this;
}

void AppEvent::Build() const { AppEventsAnalytics::SendAppEvent(*this); }
