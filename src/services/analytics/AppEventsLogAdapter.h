#pragma once
// AppEventsLogAdapter: the remote half of analytics, made once the first credentials arrived —
// the stand-in for the cloud log service's adapter. It takes the same log entries the file sink
// writes and posts them in batches to the configured event endpoint:
//   POST <endpoint>  headers "accessKeyId", "securityToken"; body {"entries":[{…}, …]}
// where each entry holds the members in the order they were put, all text ("eventData" is the
// event data as JSON text): the shared EventBatch record of protocol/AnalyticsWire.h. An entry the
// protocol would refuse (a value over its limit, …) is dropped with a warning when it is logged,
// so one bad entry can never hold up the queue. One batch is in flight at a time; entries logged
// meanwhile wait for the next one (at most kMaxBatchEntries per batch, and no more than fit the
// protocol's body limit). A failed batch goes back to the front of the
// queue and is tried again after kRetrySeconds; past kMaxQueuedEntries the oldest entries are
// dropped with a warning. Without an endpoint it only keeps the credentials (entries then go to
// the file alone). Game thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/timer/TimerRef.h"
#include "protocol/AnalyticsWire.h"

class AppEventsLogAdapter {
public:
    static constexpr std::size_t kMaxBatchEntries = Protocol::kMaxBatchEntries;
    static constexpr std::size_t kMaxQueuedEntries = 1000;
    static constexpr float kRetrySeconds = 5;

    // One log entry: members in the order they were put.
    using LogEntry = Protocol::EventEntry;

    struct Config {
        std::string endpoint;
        std::string projectName;
        std::string logStore;
        std::string accessKeyId;
        std::string accessKeySecret;
        std::string securityToken;
    };

    explicit AppEventsLogAdapter(Config config) : _config(std::move(config)) {}
    ~AppEventsLogAdapter();
    AppEventsLogAdapter(const AppEventsLogAdapter&) = delete;
    AppEventsLogAdapter& operator=(const AppEventsLogAdapter&) = delete;

    void ResetToken(std::string accessKeyId, std::string accessKeySecret, std::string securityToken);
    void SendLog(LogEntry entry);

    const Config& Settings() const { return _config; }
    std::size_t Queued() const { return _queue.size(); }
    bool BatchInFlight() const { return _inFlight; }

private:
    void Flush();
    void OnBatchDone(bool delivered, std::vector<LogEntry> batch);
    void ScheduleRetry();

    Config _config;
    std::deque<LogEntry> _queue;
    bool _inFlight = false;
    GameTimer::TimerRef _retry;
    // Lets answers that arrive after the adapter is gone do nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
