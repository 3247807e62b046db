// The cost of one engine frame with the launcher driving App, 1000 live routines and 1000 handlers
// on App's update event.
#include <benchmark/benchmark.h>

#include "framework/core/App.h"
#include "framework/core/Launch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace {

class BenchLaunch : public fw::NodeAbstractLaunch {
public:
    std::vector<fw::IBootstrap*> GetBootstraps() override { return {}; }
};

// Never finishes: each resume adds one to the counter and suspends again, so the pointer must stay
// valid until the routines are gone.
engine::Routine Spin(long* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

struct Handler {
    void OnUpdate(float dt, float) { sum += dt; }
    float sum = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine::UseVirtualTime();
    auto* root = engine::GameObject::Create("EngineLaunch");
    auto* launch = root->AddComponent<BenchLaunch>();
    long steps = 0;
    const int routines = static_cast<int>(state.range(0));
    for (int i = 0; i < routines; ++i) launch->StartCoroutine(Spin(&steps));
    // Sized once and not resized afterwards, because the delegates point at its elements.
    std::vector<Handler> handlers(static_cast<std::size_t>(state.range(1)));
    for (auto& h : handlers) fw::App::OnUpdate.Add({&h, &Handler::OnUpdate});
    // One untimed frame, so that first-frame work stays out of the measurement.
    engine::Engine::Step(1);

    for (auto _ : state) engine::Engine::Step(1);

    // OnUpdate belongs to App and outlives this vector, so the handlers come off before it dies.
    for (auto& h : handlers) fw::App::OnUpdate.Remove({&h, &Handler::OnUpdate});
    engine::Engine::Shutdown();
    benchmark::DoNotOptimize(steps);
}
// The 0/0 run is the bare frame; subtracting it from the 1000/1000 run leaves the cost of the
// load.
BENCHMARK(BM_EngineFrame)->Args({0, 0})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
