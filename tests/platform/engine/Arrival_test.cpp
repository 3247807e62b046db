// Answers of work off the main thread land at a fixed game time on the virtual clock, however long
// the work takes in real time.
#include "platform/engine/Arrival.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

using namespace std::chrono_literals;

// Work that takes `real` of real time, answered `seconds` of game time after it began; the answer
// records the frame it landed in.
void Fly(double seconds, std::chrono::milliseconds real, std::vector<std::string>& landed, std::string name,
         std::optional<double> lands = std::nullopt) {
    const engine::Arrival arrival = engine::Arrival::Begin(seconds);
    engine::Worker::Run([arrival, real, &landed, name, lands] {
        std::this_thread::sleep_for(real);
        arrival.Land([&landed, name] { landed.push_back(name + "@" + std::to_string(engine::Time::frameCount())); },
                     lands);
    });
}

TEST(Arrival, LandsInTheFrameThatReachesItsDueTimeWhateverTheRealTime) {
    testsupport::World world({.frameSeconds = 0.01});
    std::vector<std::string> landed;
    Fly(0.025, 0ms, landed, "quick");
    Fly(0.025, 80ms, landed, "slow");  // a worker that sleeps
    Fly(0.015, 40ms, landed, "sooner");
    Fly(0.010, 0ms, landed, "timed-out", 0.045);  // its answer says when it lands
    world.Step(6);
    EXPECT_EQ(landed, (std::vector<std::string>{"sooner@2", "quick@3", "slow@3", "timed-out@5"}));
    EXPECT_EQ(engine::Arrival::Pending(), 0);
}

TEST(Arrival, OneDroppedWithoutAnAnswerHoldsNoFrame) {
    testsupport::World world;
    { const engine::Arrival forgotten = engine::Arrival::Begin(0.01); }
    EXPECT_EQ(engine::Arrival::Pending(), 0);
    EXPECT_EQ(world.Step(3), 3);
}

TEST(Arrival, InRealTimeTheAnswerLandsAtTheNextFrame) {
    testsupport::World world;
    engine::Engine::UseRealTime(1000);
    std::vector<std::string> landed;
    Fly(10, 0ms, landed, "real");
    engine::Worker::WaitIdle();
    world.Step(1);
    EXPECT_EQ(landed, std::vector<std::string>{"real@1"});
}

}  // namespace
