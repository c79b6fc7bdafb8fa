/*
 * Turns a built event into one JSON line and appends it to a log file. OpenFileSink has to succeed
 * first; without an open sink SendAppEvent logs a message and drops the event. Opening, closing
 * and sending share one sink, held in a function-local static.
 */
#include "services/analytics/AppEventsAnalytics.h"

#include <nlohmann/json.hpp>

#include "config/ConfigData/ConfEnum.h"
#include "config/GameConfig.h"
#include "core/archive/ArchiveJson.h"
#include "core/archive/DeviceIdentity.h"
#include "core/archive/PlayerData.h"
#include "engine/core/GlobalState.h"
#include "framework/common/Logger.h"

std::unique_ptr<AppEventsAnalytics::FileSink>& AppEventsAnalytics::Sink() {
    static std::unique_ptr<FileSink> sink;
    // A static initialiser runs once, so CloseFileSink is registered on the first use of the sink
    // and not again.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&CloseFileSink);
    return sink;
}

AppEvent AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum type) {
    return AppEvent(std::string(ConfigData::EnumName(type)));
}

AppEvent AppEventsAnalytics::GetLogEvent(std::string_view type) { return AppEvent(std::string(type)); }

bool AppEventsAnalytics::OpenFileSink(const std::filesystem::path& profileDir, std::string appVersion) {
    auto sink = std::make_unique<FileSink>();
    const std::filesystem::path file = profileDir / LogFileName;
    // Append mode keeps the lines of earlier runs; binary mode keeps '\n' a single byte on
    // Windows.
    sink->stream.open(file, std::ios::app | std::ios::binary);
    if (!sink->stream) {
        Logger::Error("数据打点文件无法打开: " + file.string());
        // A failed open also drops the sink used so far, so events don't go on into the earlier
        // file.
        Sink().reset();
        return false;
    }
    sink->appVersion = std::move(appVersion);
    Sink() = std::move(sink);
    return true;
}

void AppEventsAnalytics::CloseFileSink() { Sink().reset(); }

bool AppEventsAnalytics::HasSink() { return Sink() != nullptr; }

void AppEventsAnalytics::SendAppEvent(const AppEvent& event) {
    FileSink* sink = Sink().get();
    if (!sink) {
        Logger::Log("没有初始化阿里云日志适配器");
        return;
    }
    const bool haveConfig = GameConfig::HasIns();
    // ordered_json writes members in insertion order; plain json would sort them by key.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.EventData) data[key] = value;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["appId"] = haveConfig ? GameConfig::Ins().EventsAnalyticsAppId() : std::string();
    entry["appVersion"] = sink->appVersion;
    entry["deviceId"] = DeviceIdentity::UniqueId();
    entry["userId"] = PlayerData::Ins().UserId();
    entry["channel"] = haveConfig ? GameConfig::Ins().Channel() : std::string();
    entry["eventType"] = event.LogEventType;
    entry["eventData"] = std::move(data);
    sink->stream << ArchiveJson::Dump(entry) << '\n';
    // Flushing after each line hands it to the operating system, so a later crash of the game
    // doesn't lose it.
    sink->stream.flush();
}
