#pragma once
// One usage event being built: its type name (a Conf_EventType_Enum name such as "KILL_NUM") and
// its attributes as text, in the order they were added. Made by AppEventsAnalytics::GetLogEvent,
// filled with Add (chainable) and sent with Build:
//
//     AppEventsAnalytics::GetLogEvent(Conf_EventType_Enum::KILL_NUM).Add("count", "12").Build();

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AppEvent {
public:
    explicit AppEvent(std::string logEventType) : LogEventType(std::move(logEventType)) {}

    // Adds one attribute; a key already present keeps its first value and the error
    // "添加了重复的Key: <key>" is logged.
    AppEvent& Add(std::string_view key, std::string_view value);
    // Sends the event (AppEventsAnalytics::SendAppEvent).
    void Build() const;

    std::string LogEventType;
    std::vector<std::pair<std::string, std::string>> EventData;
};
