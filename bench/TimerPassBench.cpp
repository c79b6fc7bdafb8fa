// The timer's frame pass with 1,000 live handles. Reports allocations per pass, which must be
// zero: the pass only walks the working list and calls the attached callbacks.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "framework/timer/TimeHandlePool.h"

namespace {

using GameTimer::TimeHandle;
using GameTimer::TimeHandlePool;

constexpr int kHandles = 1000;
constexpr float kFrame = 1.0f / 60.0f;

struct Countdown {
    void OnUpdate(TimeHandle&, float step) { benchmark::DoNotOptimize(elapsed += step); }
    void OnSecond(TimeHandle&, int32_t left) { benchmark::DoNotOptimize(seconds += left); }
    void OnLoop(TimeHandle&, int32_t loops) { benchmark::DoNotOptimize(seconds += loops); }
    float elapsed = 0;
    long long seconds = 0;
};

void ReportAllocations(benchmark::State& state, long long before) {
    long long made = bench::allocations.load() - before;
    state.counters["allocs/pass"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (made != 0) state.SkipWithError("the frame pass allocated");
}

// Seconds handles counting down (scaled and real time) with per-frame and per-second callbacks.
void BM_TimerPassSecondsHandles(benchmark::State& state) {
    TimeHandlePool pool;
    std::vector<Countdown> users(kHandles);
    for (int i = 0; i < kHandles; ++i) {
        TimeHandle& handle = pool.Get().Start(5.0f + static_cast<float>(i % 7));
        handle.loopCount = -1;  // keep the set live for the whole run
        handle.useTimeScale = i % 4 != 0;
        handle.onUpdate.Attach(&users[static_cast<size_t>(i)], &Countdown::OnUpdate);
        handle.onSecond.Attach(&users[static_cast<size_t>(i)], &Countdown::OnSecond);
    }
    long long before = bench::allocations.load();
    for (auto _ : state) pool.Advance(kFrame * 2, kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kHandles);
}

// Frame handles that finish a loop every few frames (the loop-end path every pass).
void BM_TimerPassLoopingFrameHandles(benchmark::State& state) {
    TimeHandlePool pool;
    std::vector<Countdown> users(kHandles);
    for (int i = 0; i < kHandles; ++i) {
        TimeHandle& handle = pool.Get().StartByFrame(1 + i % 3);
        handle.loopCount = -1;
        handle.onLoop.Attach(&users[static_cast<size_t>(i)], &Countdown::OnLoop);
    }
    long long before = bench::allocations.load();
    for (auto _ : state) pool.Advance(kFrame, kFrame);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kHandles);
}

BENCHMARK(BM_TimerPassSecondsHandles);
BENCHMARK(BM_TimerPassLoopingFrameHandles);

}  // namespace
