#pragma once
// The headless world that tests run in: the engine on a virtual clock that starts at a fixed local
// date, frames stepped by the test, the log captured, and everything torn down at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lang/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace testsupport {

struct WorldOptions {
    // Local date and time of the device clock when the world boots.
    lang::DateTime start = lang::DateTime::Make(2026, 3, 1, 10, 0, 0);
    double frameSeconds = 1.0 / 60.0;
    int randomSeed = 20260301;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Declared first so that it sees the boot and is still there during teardown.
    engine::LogCapture log;

    int Step(int frames = 1);
    int RunFor(double seconds);
    // Steps until done() is true; false when maxSeconds of frames passed first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0);

    // The device clock at boot, in epoch milliseconds.
    std::int64_t StartMs() const { return startMs_; }

    // A new object carrying one component, e.g. the launcher that drives the app.
    template <class C, class... Args>
    C* Spawn(std::string name, Args&&... args) {
        return engine::GameObject::Create(std::move(name))->AddComponent<C>(std::forward<Args>(args)...);
    }

    // Runs at teardown, last added first, before the objects are destroyed and workers drained.
    // Helpers that install a launcher, a host or a server register their cleanup here.
    void AddTeardown(std::function<void()> teardown) { teardowns_.push_back(std::move(teardown)); }

private:
    std::int64_t startMs_ = 0;
    std::vector<std::function<void()>> teardowns_;
};

}  // namespace testsupport
