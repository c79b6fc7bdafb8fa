/*
 * Queues log entries and posts them in batches, one at a time. SendLog checks and queues an entry,
 * Flush moves entries from the queue into a request, and OnBatchDone either sends the next batch
 * or puts the failed one back and starts a retry timer that leads to Flush again. The callbacks
 * hold a weak reference to _alive, so they leave a destroyed adapter untouched.
 */
#include "services/analytics/AppEventsLogAdapter.h"

#include <memory>

#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"
#include "services/web/WebHelper.h"

AppEventsLogAdapter::~AppEventsLogAdapter() { _retry.Stop(); }

// Flush reads the credentials when it builds a request, so new ones apply from the next batch,
// including entries already queued or put back after a failure.
void AppEventsLogAdapter::ResetToken(std::string accessKeyId, std::string accessKeySecret, std::string securityToken) {
    _config.accessKeyId = std::move(accessKeyId);
    _config.accessKeySecret = std::move(accessKeySecret);
    _config.securityToken = std::move(securityToken);
}

void AppEventsLogAdapter::SendLog(LogEntry entry) {
    if (_config.endpoint.empty()) return;
    // Checked by the protocol's own reader, as the server will check it.
    if (const auto alone = Protocol::ParseEventBatch(Protocol::ToJson(Protocol::EventBatch{{entry}})); !alone.Ok()) {
        Logger::Warning("数据打点记录不合规,已丢弃: " + alone.error);
        return;
    }
    // Room is made before adding: at 1000 entries the oldest goes first, so the queue stays at
    // 1000.
    if (_queue.size() >= kMaxQueuedEntries) {
        _queue.pop_front();
        Logger::Warning("数据打点队列已满,丢弃最早的记录");
    }
    _queue.push_back(std::move(entry));
    // While a retry is pending the entry only waits, so new events don't cut the pause after a
    // failure short.
    if (_retry.IsEnded()) Flush();
}

void AppEventsLogAdapter::Flush() {
    if (_inFlight || _queue.empty()) return;
    WebHelper* web = WebHelper::Ins();
    if (!web) return;
    Protocol::EventBatch batch;
    while (!_queue.empty() && batch.entries.size() < kMaxBatchEntries) {
        // The entry is copied, not moved, because it must still be intact in the queue if the size
        // check takes it out of the batch again.
        batch.entries.push_back(_queue.front());
        // The first entry is taken whatever its size; otherwise the batch could stay empty and the
        // queue would never advance. SendLog has already checked each entry as a batch of its own.
        if (batch.entries.size() > 1 && Protocol::ToJson(batch).size() > Protocol::kMaxRequestBytes) {
            batch.entries.pop_back();
            break;
        }
        _queue.pop_front();
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = _config.endpoint;
    request.headers.push_back({"Content-Type", std::string(Protocol::kJsonContentType)});
    request.headers.push_back({std::string(Protocol::kHeaderAccessKeyId), _config.accessKeyId});
    request.headers.push_back({std::string(Protocol::kHeaderSecurityToken), _config.securityToken});
    request.body = Protocol::ToJson(batch);
    _inFlight = true;
    std::weak_ptr<char> alive = _alive;
    // Both callbacks share one batch, so whichever runs can hand the entries back.
    auto shared = std::make_shared<std::vector<LogEntry>>(std::move(batch.entries));
    web->Send(
        std::move(request), Protocol::ParseEventBatchResponse,
        [this, alive, shared](Protocol::EventBatchResponse answer) {
            if (alive.expired()) return;
            if (answer.code != Protocol::kCodeOk) Logger::ErrorFormat("数据打点发送失败,code: {0}", answer.code);
            OnBatchDone(answer.code == Protocol::kCodeOk, std::move(*shared));
        },
        false,
        [this, alive, shared] {
            if (!alive.expired()) OnBatchDone(false, std::move(*shared));
        });
}

void AppEventsLogAdapter::OnBatchDone(bool delivered, std::vector<LogEntry> batch) {
    // Cleared before anything else, since Flush returns at once while a batch is in flight.
    _inFlight = false;
    if (!delivered) {
        // Walking backwards keeps the order: with C queued, a failed batch A, B is pushed as B,
        // then A, giving A, B, C. Past the limit, entries are then dropped from the front, so the
        // returned ones go first.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) _queue.push_front(std::move(*it));
        while (_queue.size() > kMaxQueuedEntries) _queue.pop_front();
        ScheduleRetry();
        return;
    }
    // Sends what was logged while this batch was under way.
    Flush();
}

void AppEventsLogAdapter::ScheduleRetry() {
    // A retry already running is kept, so there is one timer at a time.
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
