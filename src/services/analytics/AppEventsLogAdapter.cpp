#include "services/analytics/AppEventsLogAdapter.h"

#include <memory>

#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"
#include "services/web/WebHelper.h"

namespace {

// The event endpoint's answer; only its code is used.
struct EventBatchAnswer {
    int code = 0;
};

void from_json(const nlohmann::json& json, EventBatchAnswer& answer) {
    if (!json.is_object() || !json.contains("code") || !json["code"].is_number_integer())
        throw nlohmann::json::type_error::create(302, "expected an object with an integer 'code'", &json);
    answer.code = json["code"].get<int>();
}

}  // namespace

AppEventsLogAdapter::~AppEventsLogAdapter() { _retry.Stop(); }

void AppEventsLogAdapter::ResetToken(std::string accessKeyId, std::string accessKeySecret, std::string securityToken) {
    _config.accessKeyId = std::move(accessKeyId);
    _config.accessKeySecret = std::move(accessKeySecret);
    _config.securityToken = std::move(securityToken);
}

void AppEventsLogAdapter::SendLog(LogEntry entry) {
    if (_config.endpoint.empty()) return;
    if (_queue.size() >= kMaxQueuedEntries) {
        _queue.pop_front();
        Logger::Warning("数据打点队列已满,丢弃最早的记录");
    }
    _queue.push_back(std::move(entry));
    if (_retry.IsEnded()) Flush();
}

void AppEventsLogAdapter::Flush() {
    if (_inFlight || _queue.empty()) return;
    WebHelper* web = WebHelper::Ins();
    if (!web) return;
    std::vector<LogEntry> batch;
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    while (!_queue.empty() && batch.size() < kMaxBatchEntries) {
        nlohmann::ordered_json member = nlohmann::ordered_json::object();
        for (const auto& [key, value] : _queue.front()) member[key] = value;
        entries.push_back(std::move(member));
        batch.push_back(std::move(_queue.front()));
        _queue.pop_front();
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = _config.endpoint;
    request.headers.push_back({"Content-Type", "application/json;charset=utf-8"});
    request.headers.push_back({"accessKeyId", _config.accessKeyId});
    request.headers.push_back({"securityToken", _config.securityToken});
    request.body = nlohmann::ordered_json{{"entries", std::move(entries)}}.dump();
    _inFlight = true;
    std::weak_ptr<char> alive = _alive;
    auto shared = std::make_shared<std::vector<LogEntry>>(std::move(batch));
    web->Send<EventBatchAnswer>(
        std::move(request),
        [this, alive, shared](EventBatchAnswer answer) {
            if (alive.expired()) return;
            if (answer.code != 200) Logger::ErrorFormat("数据打点发送失败,code: {0}", answer.code);
            OnBatchDone(answer.code == 200, std::move(*shared));
        },
        false,
        [this, alive, shared] {
            if (!alive.expired()) OnBatchDone(false, std::move(*shared));
        });
}

void AppEventsLogAdapter::OnBatchDone(bool delivered, std::vector<LogEntry> batch) {
    _inFlight = false;
    if (!delivered) {
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) _queue.push_front(std::move(*it));
        while (_queue.size() > kMaxQueuedEntries) _queue.pop_front();
        ScheduleRetry();
        return;
    }
    Flush();
}

void AppEventsLogAdapter::ScheduleRetry() {
    if (!_retry.IsEnded()) return;
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) return;
    handle->Start(kRetrySeconds);
    handle->useTimeScale = false;
    _retry = GameTimer::TimerRef(*handle);
    std::weak_ptr<char> alive = _alive;
    handle->onEnd.Attach([this, alive](GameTimer::TimeHandle&, bool stopped) {
        if (!alive.expired() && !stopped) Flush();
    });
}
