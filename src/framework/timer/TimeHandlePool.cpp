#include "framework/timer/TimeHandlePool.h"

#include <algorithm>

namespace GameTimer {

TimeHandle& TimeHandlePool::Get() {
    TimeHandle* handle = nullptr;
    if (_offlineCount > 0) {
        handle = &DequeueIdle();
    } else {
        ++handleMaxId;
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
    if (found == work_handles.end()) return;
    work_handles.erase(found);
    EnqueueIdle(handle);
}

bool TimeHandlePool::Working(const TimeHandle& handle) const {
    return std::find(work_handles.begin(), work_handles.end(), &handle) != work_handles.end();
}

void TimeHandlePool::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    std::size_t i = 0;
    std::size_t count = work_handles.size();
    while (i < work_handles.size()) {
        TimeHandle& handle = *work_handles[i];
        handle.Advance(handle.useTimeScale ? scaledDeltaTime : unscaledDeltaTime);
        std::size_t now = work_handles.size();
        if (now == count) ++i;
        count = now;
    }
}

void TimeHandlePool::EnqueueIdle(TimeHandle& handle) {
    offline_handles[(_offlineHead + _offlineCount) % offline_handles.size()] = &handle;
    ++_offlineCount;
}

TimeHandle& TimeHandlePool::DequeueIdle() {
    TimeHandle& handle = *offline_handles[_offlineHead];
    _offlineHead = (_offlineHead + 1) % offline_handles.size();
    --_offlineCount;
    return handle;
}

}  // namespace GameTimer
