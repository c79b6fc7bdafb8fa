#include "services/analytics/AppEventsAnalytics.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "config/ConfigData/ConfEnum.h"
#include "config/GameConfig.h"
#include "core/archive/ArchiveJson.h"
#include "core/archive/DeviceIdentity.h"
#include "core/archive/PlayerData.h"
#include "engine/core/GlobalState.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"
#include "services/analytics/AppEventsAnalyticsUtils.h"

AppEventsAnalytics::State& AppEventsAnalytics::Slot() {
    static State state;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&ResetState);
    return state;
}

AppEvent AppEventsAnalytics::GetLogEvent(ConfigData::Conf_EventType_Enum type) {
    return AppEvent(std::string(ConfigData::EnumName(type)));
}

AppEvent AppEventsAnalytics::GetLogEvent(std::string_view type) { return AppEvent(std::string(type)); }

// ---- Credentials -----------------------------------------------------------------------------

void AppEventsAnalytics::Init(std::string uri, std::string appId, std::string appSecret, std::string endpoint, std::string projectName,
                              std::string logStore, std::function<void()> onInit) {
    State& state = Slot();
    state.settings = {std::move(uri), std::move(appId), std::move(appSecret), std::move(endpoint), std::move(projectName), std::move(logStore)};
    const int generation = ++state.generation;
    const Settings& settings = state.settings;
    AppEventsAnalyticsUtils::RequestToken(
        settings.uri, settings.appId, settings.appSecret,
        [generation, onInit = std::move(onInit)](const std::string& id, const std::string& secret, const std::string& token, int seconds) {
            State& current = Slot();
            if (current.generation != generation) return;
            if (id.empty()) {
                Logger::Error("数据打点初始化失败");
                return;
            }
            Logger::Log("数据打点初始化成功");
            current.adapter = std::make_unique<AppEventsLogAdapter>(AppEventsLogAdapter::Config{
                current.settings.endpoint, current.settings.projectName, current.settings.logStore, id, secret, token});
            StartRenewalTimer(static_cast<float>(seconds));
            if (onInit) onInit();
        });
}

void AppEventsAnalytics::InitFromConfig(std::function<void()> onInit) {
    const GameConfig& config = GameConfig::Ins();
    Init(config.EventsAnalyticsTokenUrl(), config.EventsAnalyticsAppId(), config.EventsAnalyticsAppSecret(), config.EventsAnalyticsEndPoint(),
         config.EventsAnalyticsProjectName(), config.EventsAnalyticsLogStore(), std::move(onInit));
}

void AppEventsAnalytics::ResetToken() {
    State& state = Slot();
    const int generation = state.generation;
    AppEventsAnalyticsUtils::RequestToken(
        state.settings.uri, state.settings.appId, state.settings.appSecret,
        [generation](const std::string& id, const std::string& secret, const std::string& token, int seconds) {
            State& current = Slot();
            if (current.generation != generation) return;
            if (id.empty()) {
                Logger::Error("数据打点更新Token失败,5秒后重试");
                StartRenewalTimer(kRetrySeconds);
                return;
            }
            Logger::Log("数据打点更新Token成功");
            if (token.empty()) return;
            if (current.adapter) current.adapter->ResetToken(id, secret, token);
            StartRenewalTimer(static_cast<float>(seconds));
        });
}

AppEventsLogAdapter* AppEventsAnalytics::Adapter() { return Slot().adapter.get(); }

void AppEventsAnalytics::StartRenewalTimer(float seconds) {
    StopRenewalTimer();
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) return;
    State& state = Slot();
    handle->Start(seconds);
    handle->useTimeScale = false;
    state.renewal = GameTimer::TimerRef(*handle);
    const int generation = state.generation;
    handle->onEnd.Attach([generation](GameTimer::TimeHandle&, bool stopped) {
        if (!stopped && Slot().generation == generation) ResetToken();
    });
}

void AppEventsAnalytics::StopRenewalTimer() { std::exchange(Slot().renewal, GameTimer::TimerRef()).Stop(); }

// ---- File sink ---------------------------------------------------------------------------------

bool AppEventsAnalytics::OpenFileSink(const std::filesystem::path& profileDir, std::string appVersion) {
    State& state = Slot();
    auto sink = std::make_unique<FileSink>();
    const std::filesystem::path file = profileDir / LogFileName;
    sink->stream.open(file, std::ios::app | std::ios::binary);
    if (!sink->stream) {
        Logger::Error("数据打点文件无法打开: " + file.string());
        state.file.reset();
        return false;
    }
    sink->file = file;
    std::error_code ec;
    sink->bytes = std::filesystem::file_size(file, ec);
    if (ec) sink->bytes = 0;
    state.appVersion = std::move(appVersion);
    state.file = std::move(sink);
    return true;
}

bool AppEventsAnalytics::Rotate(FileSink& sink) {
    sink.stream.close();
    std::error_code ec;
    std::filesystem::rename(sink.file, sink.file.parent_path() / BackupFileName, ec);
    if (ec) Logger::Error("数据打点文件无法轮换: " + sink.file.string() + ": " + ec.message());
    // Without the rename the file starts over: losing old events beats filling the disk.
    sink.stream.open(sink.file, std::ios::trunc | std::ios::binary);
    sink.bytes = 0;
    if (sink.stream) return true;
    Logger::Error("数据打点文件无法打开: " + sink.file.string());
    return false;
}

void AppEventsAnalytics::CloseFileSink() { Slot().file.reset(); }

bool AppEventsAnalytics::HasSink() { return Slot().file != nullptr; }

// ---- Sending ---------------------------------------------------------------------------------

void AppEventsAnalytics::SendAppEvent(const AppEvent& event) {
    State& state = Slot();
    if (!state.file && !state.adapter) {
        Logger::Log("没有初始化阿里云日志适配器");
        return;
    }
    const bool haveConfig = GameConfig::HasIns();
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.EventData) data[key] = value;
    const std::string appId = !state.settings.appId.empty() ? state.settings.appId
                              : haveConfig                  ? GameConfig::Ins().EventsAnalyticsAppId()
                                                            : std::string();
    AppEventsLogAdapter::LogEntry entry = {
        {"appId", appId},
        {"appVersion", state.appVersion},
        {"deviceId", DeviceIdentity::UniqueId()},
        {"userId", PlayerData::Ins().UserId()},
        {"channel", haveConfig ? GameConfig::Ins().Channel() : std::string()},
        {"eventType", event.LogEventType},
        {"eventData", ArchiveJson::Dump(data)},
    };
    if (state.file) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [key, value] : entry) json[key] = value;
        json["eventData"] = std::move(data);
        const std::string line = ArchiveJson::Dump(json) + '\n';
        FileSink& file = *state.file;
        if (file.bytes + line.size() > MaxFileBytes && !Rotate(file)) {
            state.file.reset();
        } else {
            file.stream << line;
            file.stream.flush();
            file.bytes += line.size();
        }
    }
    if (state.adapter) state.adapter->SendLog(std::move(entry));
}

void AppEventsAnalytics::ResetState() {
    StopRenewalTimer();
    State& state = Slot();
    ++state.generation;
    state.adapter.reset();
    state.file.reset();
    state.settings = {};
    state.appVersion.clear();
}
