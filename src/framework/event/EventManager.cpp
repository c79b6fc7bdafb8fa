#include "framework/event/EventManager.h"

#include <deque>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "framework/common/Logger.h"
#include "framework/event/EventErrorReport.h"
#include "engine/core/GlobalState.h"

namespace Orvel::Event {
namespace {

// One registration. Sorting puts the higher priority first.
struct DelegateBody {
    int32_t Priority;
    Delegate<void(const void*)> Handler;
};

struct ListenerTable {
    std::unordered_map<const void*, std::vector<DelegateBody>> lists;
    // Snapshot buffers, one per nesting depth of Dispatch, kept so steady dispatching reuses them.
    // A deque, because a nested dispatch may add a buffer while an outer one is being walked.
    std::deque<std::vector<DelegateBody>> snapshots;
    std::size_t depth = 0;
};

ListenerTable& Table() {
    static ListenerTable table;
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&EventManager::ResetState);
    return table;
}

// Insertion sort: stable, allocation-free, and linear for the usual all-equal priorities.
void SortByPriority(std::vector<DelegateBody>& bodies) {
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        if (bodies[i - 1].Priority >= bodies[i].Priority) continue;
        DelegateBody moving = std::move(bodies[i]);
        std::size_t j = i;
        while (j > 0 && bodies[j - 1].Priority < moving.Priority) {
            bodies[j] = std::move(bodies[j - 1]);
            --j;
        }
        bodies[j] = std::move(moving);
    }
}

// Releases a dispatch's snapshot however the dispatch ends.
class SnapshotScope {
public:
    SnapshotScope(ListenerTable& table, std::vector<DelegateBody>& snapshot) : _table(table), _snapshot(snapshot) {
        ++_table.depth;
    }
    ~SnapshotScope() {
        _snapshot.clear();  // drop shared callables now; the capacity stays for the next dispatch
        --_table.depth;
    }
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;

private:
    ListenerTable& _table;
    std::vector<DelegateBody>& _snapshot;
};

// The message of the exception being handled.
std::string CurrentErrorMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Writes the one error entry for a listener's exception. The log's own error stack trace is off
// meanwhile: the entry carries its traces itself. A failure here must not hide the listener's.
void ReportListenerError(const std::string& dispatchTrace) {
    bool capture = engine::Log::ErrorStackTraceCapture();
    try {
        engine::Log::SetErrorStackTraceCapture(false);
        // C++ exceptions carry no trace of where they were thrown.
        Logger::Error(EventErrorReport::Build(CurrentErrorMessage(), "", dispatchTrace));
    } catch (...) {
    }
    engine::Log::SetErrorStackTraceCapture(capture);
}

}  // namespace

void EventManager::Add(const void* key, Handler handler, int32_t priority) {
    Table().lists[key].push_back(DelegateBody{priority, std::move(handler)});
}

void EventManager::Remove(const void* key, const Handler& handler) {
    auto& lists = Table().lists;
    auto found = lists.find(key);
    if (found == lists.end()) return;
    std::erase_if(found->second, [&handler](const DelegateBody& body) { return body.Handler == handler; });
    if (found->second.empty()) lists.erase(found);
}

void EventManager::RemoveAll(const void* key) { Table().lists.erase(key); }

void EventManager::DispatchTo(const void* key, const void* data) {
    ListenerTable& table = Table();
    auto found = table.lists.find(key);
    if (found == table.lists.end()) return;

    if (table.depth == table.snapshots.size()) table.snapshots.emplace_back();
    std::vector<DelegateBody>& snapshot = table.snapshots[table.depth];
    snapshot.assign(found->second.begin(), found->second.end());
    SortByPriority(snapshot);
    SnapshotScope scope(table, snapshot);

    for (const DelegateBody& body : snapshot) {
        try {
            body.Handler(data);
        } catch (...) {
            if (!engine::Log::Enabled()) continue;
            // Taken here so the trace's first frame is this function.
            ReportListenerError(engine::CaptureStackTrace(0));
            throw EventDispatchError();
        }
    }
}

std::size_t EventManager::Count(const void* key) {
    const auto& lists = Table().lists;
    auto found = lists.find(key);
    return found == lists.end() ? 0 : found->second.size();
}

std::size_t EventManager::EventClassCount() { return Table().lists.size(); }

void EventManager::ResetState() {
    ListenerTable& table = Table();
    table.lists.clear();
    table.snapshots.clear();
    table.depth = 0;
}

}  // namespace Orvel::Event
