// Dispatch cost of the event bus: one event class with a handful of listeners (the usual case)
// and with about twenty (AddOrReplaceRuneEve with many listening effects). Reports allocations
// per dispatch, which stay at zero once the snapshot buffer has grown.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

namespace {

using Orvel::Event::EventManager;

class Listener {
public:
    void OnReplaceRuneEve(const AddOrReplaceRuneEve* e) { benchmark::DoNotOptimize(_seen += e->Rune() == nullptr); }
    void OnEmissionBulletEve() { benchmark::DoNotOptimize(++_seen); }

private:
    int _seen = 0;
};

void DispatchTo(benchmark::State& state, int listenerCount) {
    EventManager::ResetState();
    std::vector<Listener> listeners(static_cast<size_t>(listenerCount));
    for (int i = 0; i < listenerCount; ++i) {
        Listener* listener = &listeners[static_cast<size_t>(i)];
        // Mixed priorities, as effects register with theirs.
        EventManager::AddListener<AddOrReplaceRuneEve>(listener, &Listener::OnReplaceRuneEve, i % 3 == 0 ? -99 : 0);
        EventManager::AddListener<EmissionBulletEve>(listener, &Listener::OnEmissionBulletEve);
    }
    AddOrReplaceRuneEve event(nullptr);
    EventManager::Dispatch(event);  // grows the snapshot buffer once

    long long before = bench::allocations.load();
    for (auto _ : state) {
        EventManager::Dispatch(event);
        EventManager::Dispatch<EmissionBulletEve>();
    }
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * 2);
    EventManager::ResetState();
}

void BM_DispatchFewListeners(benchmark::State& state) { DispatchTo(state, 4); }
void BM_DispatchTwentyListeners(benchmark::State& state) { DispatchTo(state, 20); }

BENCHMARK(BM_DispatchFewListeners);
BENCHMARK(BM_DispatchTwentyListeners);

}  // namespace
