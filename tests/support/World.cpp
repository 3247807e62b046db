/*
 * Sets the engine, clock, random seed, screen and time scale to known values, then passes frame
 * stepping straight to the engine. Destruction runs the registered teardowns, waits for the
 * workers and shuts the engine down, in that order.
 */
#include "tests/support/World.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace testsupport {

World::World(WorldOptions options) {
    engine::Engine::Shutdown();  // a world always starts from a fresh engine
    engine::Engine::UseVirtualTime(options.frameSeconds);
    startMs_ = lang::Clock::FromLocal(options.start);
    lang::Clock::SetNowMs(startMs_);
    lang::Clock::HoldTicks(false);
    engine::Random::InitState(options.randomSeed);
    engine::Screen::SetResolution(720, 1280);
    engine::Time::SetTimeScale(1);
}

World::~World() {
    // Newest first, so a helper is cleaned up before the ones it was built on. An exception is
    // logged and the remaining teardowns still run; leaving the destructor, it would end the
    // process.
    for (auto it = teardowns_.rbegin(); it != teardowns_.rend(); ++it) {
        try {
            (*it)();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("World teardown: ") + e.what());
        }
    }
    engine::Worker::WaitIdle();
    engine::Engine::Shutdown();
}

int World::Step(int frames) { return engine::Engine::Step(frames); }
int World::RunFor(double seconds) { return engine::Engine::RunFor(seconds); }
bool World::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return engine::Engine::RunUntil(done, maxSeconds);
}

}  // namespace testsupport
