#pragma once
// The game's usage events (start, screens shown, video buttons pressed, monsters killed, battle
// results). Every event becomes one log entry
//   appId, appVersion, deviceId, userId, channel (GameConfig), eventType ("KILL_NUM"), eventData
// which goes to two sinks:
//   - the file sink: one JSON line per entry in the profile folder's "analytics.jsonl" (eventData
//     as a JSON object), from OpenFileSink on — it needs no credentials;
//   - the log adapter (AppEventsLogAdapter), which posts the entries in batches to the event
//     endpoint; it exists once Init obtained the first credentials, and they are renewed
//     kRenewAheadSeconds before they expire.
// With neither sink an event is dropped with the log "没有初始化阿里云日志适配器". Static; game
// thread only.
//
// ---- Credentials -----------------------------------------------------------------------------
// Init stores the settings and requests credentials (AppEventsAnalyticsUtils::RequestToken). An
// empty access key id logs "数据打点初始化失败" and leaves the adapter off for the run; otherwise
// "数据打点初始化成功", the adapter is made, a real-time timer for the validity calls ResetToken,
// and onInit runs. ResetToken requests again: an empty id logs "数据打点更新Token失败,5秒后重试"
// and retries when a 5-second timer ends; otherwise "数据打点更新Token成功", and unless the
// security token is empty (the fallback pair: no further renewal) the adapter takes the new
// credentials and the next renewal is timed. The app secret is only handed on; never logged.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/ConfigData/Conf_EventType.h"
#include "services/analytics/AppEvent.h"
#include "framework/timer/TimerRef.h"
#include "services/analytics/AppEventsLogAdapter.h"

class AppEventsAnalytics {
public:
    static constexpr std::string_view LogFileName = "analytics.jsonl";
    // The file is bounded: once it passes MaxFileBytes it becomes BackupFileName (replacing the
    // previous backup) and a new one starts, so no loop of events can fill the disk.
    static constexpr std::string_view BackupFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t MaxFileBytes = 4u << 20;
    static constexpr float kRetrySeconds = 5;

    // A new event named after the value ("PAGE_DISPLAY", …), or with the given name.
    static AppEvent GetLogEvent(ConfigData::Conf_EventType_Enum type);
    static AppEvent GetLogEvent(std::string_view type);

    // ---- Remote sink -----------------------------------------------------------------------
    static void Init(std::string uri, std::string appId, std::string appSecret, std::string endpoint, std::string projectName,
                     std::string logStore, std::function<void()> onInit);
    // Init with the analytics settings of GameConfig.
    static void InitFromConfig(std::function<void()> onInit);
    static void ResetToken();
    // The adapter, once the first credentials arrived; null before (and after a failed Init).
    static AppEventsLogAdapter* Adapter();

    // ---- File sink -------------------------------------------------------------------------
    // Appends events to `profileDir`/analytics.jsonl from now on; false (error logged) when the
    // file cannot be opened. `appVersion` is written with every entry.
    static bool OpenFileSink(const std::filesystem::path& profileDir, std::string appVersion);
    // Stops writing (the file is closed).
    static void CloseFileSink();
    static bool HasSink();

    // Builds the event's entry and hands it to the sinks there are (see above).
    static void SendAppEvent(const AppEvent& event);

    // Closes the file, drops the adapter and stops the timers (registered with GlobalState).
    static void ResetState();

private:
    struct Settings {
        std::string uri;
        std::string appId;
        std::string appSecret;
        std::string endpoint;
        std::string projectName;
        std::string logStore;
    };
    struct FileSink {
        std::ofstream stream;
        std::filesystem::path file;
        std::uintmax_t bytes = 0;
    };
    struct State {
        Settings settings;
        std::string appVersion;
        std::unique_ptr<FileSink> file;
        std::unique_ptr<AppEventsLogAdapter> adapter;
        GameTimer::TimerRef renewal;
        // Counts Init and ResetState, so an answer for an earlier start does nothing.
        int generation = 0;
    };
    static State& Slot();
    static void StartRenewalTimer(float seconds);
    static void StopRenewalTimer();
    // Moves a full file aside and starts a new one; false (logged) when that fails.
    static bool Rotate(FileSink& sink);
};
