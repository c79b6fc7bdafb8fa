#pragma once
// TimeHandlePool: the handles of the game's timer and its frame pass. It owns every handle it
// ever made; a handle is either working (handed out, in hand-out order) or idle (waiting, oldest
// first, to be handed out again with its Id). The program-wide pool is Ins(); the Timer component
// drives its frame pass once per frame, and tests drive a pool of their own directly.
// Recovering a handle gives it a new generation, so TimerRefs to its last hand-out go stale. Each
// pool has a serial of its own (1, 2, 3… in creation order) by which a TimerRef finds it, so a
// ref outliving its pool reads as ended instead of pointing into freed memory.
//
// The frame pass allocates nothing: the working list and the idle ring only grow when a new
// handle is made, which happens in Get.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/common/Singleton.h"
#include "framework/timer/TimeHandle.h"

namespace GameTimer {

class TimeHandlePool : public Singleton<TimeHandlePool> {
public:
    TimeHandlePool();
    ~TimeHandlePool();
    TimeHandlePool(const TimeHandlePool&) = delete;
    TimeHandlePool& operator=(const TimeHandlePool&) = delete;

    // The oldest idle handle, or a new one (Id = HandleMaxId() + 1, loopCount 1, useTimeScale
    // true, state None), appended to the working list. A reused handle keeps its old times and
    // loop settings until it is started.
    TimeHandle& Get();

    // Moves a working handle to the back of the idle queue with a new generation; nothing for
    // any other handle.
    void Recover(TimeHandle& handle);
    bool Working(const TimeHandle& handle) const;

    // One frame pass: advances every working handle by the scaled step, or by the unscaled one
    // for handles with useTimeScale false (frame handles count 1 either way). When the number of
    // working handles changes during an advance, the same index is visited again, so the handle
    // that slides into an ended one's place is advanced in this pass too. A callback's exception
    // leaves the pass; the handles after it wait for the next one.
    void Advance(float scaledDeltaTime, float unscaledDeltaTime);

    // For a headless clock that jumps (engine/core/IdleFrames.h): the first coming pass in which
    // a handle's callback may run, and the passing of passes in which none does.
    int PassesUntilDue(float scaledDeltaTime, float unscaledDeltaTime, int limit) const;
    void PassIdle(float scaledDeltaTime, float unscaledDeltaTime, int passes);

    std::size_t WorkingCount() const { return work_handles.size(); }
    std::size_t IdleCount() const { return _offlineCount; }
    int32_t HandleMaxId() const { return handleMaxId; }
    uint32_t Serial() const { return _serial; }

    // The handle with this Id in the live pool with this serial, or null.
    static TimeHandle* FindHandle(uint32_t poolSerial, int32_t id);

private:
    void EnqueueIdle(TimeHandle& handle);
    TimeHandle& DequeueIdle();

    std::vector<std::unique_ptr<TimeHandle>> _handles;  // every handle made, by Id
    std::vector<TimeHandle*> work_handles;
    // offline_handles is a ring with room for every handle, so recovering never allocates.
    std::vector<TimeHandle*> offline_handles;
    std::size_t _offlineHead = 0;
    std::size_t _offlineCount = 0;
    int32_t handleMaxId = 0;
    const uint32_t _serial;
    // The live pools, newest first, for FindHandle.
    static TimeHandlePool* _firstLive;
    TimeHandlePool* _nextLive;
};

}  // namespace GameTimer
