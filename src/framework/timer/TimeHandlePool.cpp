/*
 * Lends out countdown handles, advances the ones in use and takes them back for reuse. Get moves a
 * handle from the idle ring, or a new one, to work_handles; Recover moves it back under a new
 * generation. Live pools also form a linked list, through which FindHandle resolves a serial and
 * an id without touching a destroyed pool.
 */
#include "framework/timer/TimeHandlePool.h"

#include <algorithm>

namespace GameTimer {
namespace {

uint32_t NextPoolSerial() {
    static uint32_t last = 0;
    return ++last;
}

}  // namespace

// A plain pointer, so the list outlasts static destruction: the program-wide pool unlinks itself
// from it at exit.
constinit TimeHandlePool* TimeHandlePool::_firstLive = nullptr;

TimeHandlePool::TimeHandlePool() : _serial(NextPoolSerial()), _nextLive(_firstLive) { _firstLive = this; }

TimeHandlePool::~TimeHandlePool() {
    // Walks the links rather than the pools, so the first pool is unlinked the same way as a later
    // one.
    for (TimeHandlePool** link = &_firstLive; *link != nullptr; link = &(*link)->_nextLive) {
        if (*link == this) {
            *link = _nextLive;
            return;
        }
    }
}

TimeHandle* TimeHandlePool::FindHandle(uint32_t poolSerial, int32_t id) {
    for (const TimeHandlePool* pool = _firstLive; pool != nullptr; pool = pool->_nextLive) {
        if (pool->_serial != poolSerial) continue;
        // Ids count from 1 in creation order, so id 3 is _handles[2].
        if (id < 1 || id > static_cast<int32_t>(pool->_handles.size())) return nullptr;
        return pool->_handles[static_cast<std::size_t>(id - 1)].get();
    }
    return nullptr;
}

TimeHandle& TimeHandlePool::Get() {
    TimeHandle* handle = nullptr;
    if (_offlineCount > 0) {
        handle = &DequeueIdle();
    } else {
        ++handleMaxId;
        // Held by pointer, so a handle keeps its address when _handles grows.
        _handles.push_back(std::make_unique<TimeHandle>(TimeHandle::PoolKey{}, handleMaxId, *this));
        handle = _handles.back().get();
        // The ring is empty here, so it can grow without moving anything.
        offline_handles.resize(_handles.size());
        _offlineHead = 0;
        work_handles.reserve(_handles.size());
    }
    work_handles.push_back(handle);
    return *handle;
}

void TimeHandlePool::Recover(TimeHandle& handle) {
    auto found = std::find(work_handles.begin(), work_handles.end(), &handle);
    // A handle that is not in use is left alone, which keeps it from entering the ring twice.
    if (found == work_handles.end()) return;
    work_handles.erase(found);
    handle.NextGeneration();
    EnqueueIdle(handle);
}

bool TimeHandlePool::Working(const TimeHandle& handle) const {
    return std::find(work_handles.begin(), work_handles.end(), &handle) != work_handles.end();
}

void TimeHandlePool::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    std::size_t i = 0;
    std::size_t count = work_handles.size();
    // Goes by index and reads the size anew, because callbacks may start or end timers and so
    // change the list.
    while (i < work_handles.size()) {
        TimeHandle& handle = *work_handles[i];
        handle.Advance(handle.useTimeScale ? scaledDeltaTime : unscaledDeltaTime);
        std::size_t now = work_handles.size();
        if (now == count) ++i;
        count = now;
    }
}

int TimeHandlePool::PassesUntilDue(float scaledDeltaTime, float unscaledDeltaTime, int limit) const {
    int due = limit;
    for (const TimeHandle* handle : work_handles) {
        // The best result so far is the next limit: after a handle due in pass 30, the next one is
        // searched no further than 30.
        due = std::min(due, handle->PassesUntilDue(handle->useTimeScale ? scaledDeltaTime : unscaledDeltaTime, due));
        if (due <= 1) return 1;
    }
    return due;
}

void TimeHandlePool::PassIdle(float scaledDeltaTime, float unscaledDeltaTime, int passes) {
    // Ends no handle and runs no callback, so passes must stay below what PassesUntilDue returned.
    for (TimeHandle* handle : work_handles) handle->PassIdle(handle->useTimeScale ? scaledDeltaTime : unscaledDeltaTime, passes);
}

void TimeHandlePool::EnqueueIdle(TimeHandle& handle) {
    // With 4 slots, head 3 and 2 idle handles, the next goes to slot 5 % 4 = 1. Get keeps one slot
    // per handle, so none is overwritten.
    offline_handles[(_offlineHead + _offlineCount) % offline_handles.size()] = &handle;
    ++_offlineCount;
}

TimeHandle& TimeHandlePool::DequeueIdle() {
    // Needs an idle handle, which Get checks; the one idle longest goes out first.
    TimeHandle& handle = *offline_handles[_offlineHead];
    _offlineHead = (_offlineHead + 1) % offline_handles.size();
    --_offlineCount;
    return handle;
}

}  // namespace GameTimer
