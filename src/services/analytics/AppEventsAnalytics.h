#pragma once
// The game's usage events (start, screens shown, video buttons pressed, monsters killed, battle
// results). In this build the log adapter is a file sink: every event becomes one JSON line in
// the profile folder's "analytics.jsonl",
//   {"appId":…,"appVersion":…,"deviceId":…,"userId":…,"channel":…,"eventType":"KILL_NUM","eventData":{"count":"12"}}
// with the channel from GameConfig. The remote transport (token service and cloud log) comes with
// a later issue and will take the same entries. Until a sink is opened events are dropped with
// the log "没有初始化阿里云日志适配器". Static; game thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "config/ConfigData/Conf_EventType.h"
#include "services/analytics/AppEvent.h"

class AppEventsAnalytics {
public:
    static constexpr std::string_view LogFileName = "analytics.jsonl";
    // The file is bounded: once it passes MaxFileBytes it becomes BackupFileName (replacing the
    // previous backup) and a new one starts, so no loop of events can fill the disk.
    static constexpr std::string_view BackupFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t MaxFileBytes = 4u << 20;

    // A new event named after the value ("PAGE_DISPLAY", …), or with the given name.
    static AppEvent GetLogEvent(ConfigData::Conf_EventType_Enum type);
    static AppEvent GetLogEvent(std::string_view type);

    // Appends events to `profileDir`/analytics.jsonl from now on; false (error logged) when the
    // file cannot be opened. `appVersion` is written with every entry.
    static bool OpenFileSink(const std::filesystem::path& profileDir, std::string appVersion);
    // Stops writing (the file is closed). Also the state for tests.
    static void CloseFileSink();
    static bool HasSink();

    // Writes one entry for the event (see above), or drops it without a sink.
    static void SendAppEvent(const AppEvent& event);

private:
    struct FileSink {
        std::ofstream stream;
        std::string appVersion;
        std::filesystem::path file;
        std::uintmax_t bytes = 0;
    };
    static std::unique_ptr<FileSink>& Sink();
    // Moves a full file aside and starts a new one; false (logged) when that fails.
    static bool Rotate(FileSink& sink);
};
