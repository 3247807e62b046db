/*
 * Measures App::Update under two loads: a full event queue and a large set of timers. Each
 * benchmark registers its load, times the updates in the library's loop, then removes what it
 * registered, because the callbacks point at locals. The event case takes its manager from a
 * helper that sets the modules up once per process, since the library may call a benchmark
 * function several times.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/core/App.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/timer/TimeManager.h"

namespace {

fw::IEventManager* Bus() {
    static fw::IEventManager* bus = [] {
        fw::App::Make<fw::ObjectPoolManager>();
        fw::App::Make<fw::EventManager>();
        fw::App::Initialize();
        return fw::App::Module<fw::IEventManager>();
    }();
    return bus;
}

struct Counter {
    long long heard = 0;
    void On(const std::any&) { ++heard; }
};

// One frame: 10 000 events queued, then the event module's drain delivers them all.
void BM_EventDrain10k(benchmark::State& state) {
    constexpr int kEvents = 10000;
    fw::IEventManager* bus = Bus();
    Counter counter;
    fw::EventDelegate1 handler(&counter, &Counter::On);
    for (int key = 0; key < 16; ++key) bus->Subscribe(key, handler);
    for (auto _ : state) {
        // The mask cycles through the 16 subscribed keys: event 17 goes to key 1, and 10000 / 16
        // gives 625 events a key.
        for (int i = 0; i < kEvents; ++i) bus->Dispatch(i & 15, i);
        fw::App::Update(0.016f, 0.016f);
    }
    for (int key = 0; key < 16; ++key) bus->Unsubscribe(key, handler);
    benchmark::DoNotOptimize(counter.heard);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_EventDrain10k)->Unit(benchmark::kMicrosecond);

// One frame: a pass over 10 000 live loop timers; a tenth of them fire each frame.
void BM_Timers10k(benchmark::State& state) {
    constexpr int kTimers = 10000;
    long long fired = 0;
    std::vector<int> ids;
    ids.reserve(kTimers);
    for (int i = 0; i < kTimers; ++i) {
        // Timers 0, 10, 20 and so on, 1000 in all, are due every frame; the others need 1000 /
        // 0.016 = 62500 frames.
        const float interval = (i % 10 == 0) ? 0.0f : 1000.0f;
        ids.push_back(fw::TimeManager::StartLoop(-1, interval, [&fired] { ++fired; }));
    }
    for (auto _ : state) fw::App::Update(0.016f, 0.016f);
    for (int id : ids) fw::TimeManager::Stop(id);
    fw::App::Update(0, 0);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_Timers10k)->Unit(benchmark::kMicrosecond);

}  // namespace
