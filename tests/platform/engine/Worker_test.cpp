/*
 * Checks the worker pool and the way its results get back to the main thread. Tasks given to
 * Worker::Run execute on other threads; what they send or post is queued and delivered when the
 * world steps its next frame. Many tasks capture locals by reference, so WaitIdle has to come
 * before those locals are read or go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "tests/support/World.h"

namespace {

using testsupport::World;

// Records, next to each text, whether the handler ran on the main thread. The vectors have no lock
// and rely on delivery there.
class Listener : public engine::Component {
public:
    std::vector<std::string> received;
    std::vector<bool> onMain;

protected:
    void Awake() override {
        RegisterMessage("OnReply", [this](const std::string& text) {
            received.push_back(text);
            onMain.push_back(engine::MainThread::IsMainThread());
        });
    }
};

TEST(WorkerTest, WorkerResultsComeBackAtTheNextFrame) {
    World world;
    auto* listener = world.Spawn<Listener>("Listener");
    std::vector<bool> continuationOnMain;
    // Starts as true, so reading false proves that the task ran and ran elsewhere.
    std::atomic<bool> taskOnMain{true};

    engine::Worker::Run([&] {
        taskOnMain = engine::MainThread::IsMainThread();
        engine::SendMessage("Listener", "OnReply", "from worker");
        engine::MainThread::Post([&] { continuationOnMain.push_back(engine::MainThread::IsMainThread()); });
    });
    // The task is over here, yet nothing has been delivered, because no frame has run.
    engine::Worker::WaitIdle();
    EXPECT_FALSE(taskOnMain);
    EXPECT_TRUE(listener->received.empty());
    EXPECT_TRUE(continuationOnMain.empty());

    world.Step(1);
    EXPECT_EQ(listener->received, std::vector<std::string>{"from worker"});
    EXPECT_EQ(listener->onMain, std::vector<bool>{true});
    EXPECT_EQ(continuationOnMain, std::vector<bool>{true});
}

// Twenty tasks start one more each, which makes 40. The short sleep lets WaitIdle begin while the
// inner tasks do not exist yet, so it has to count work added during the wait.
TEST(WorkerTest, WaitIdleCoversTasksStartedByTasks) {
    World world;
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i)
        engine::Worker::Run([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Worker::Run([&done] { ++done; });
            ++done;
        });
    engine::Worker::WaitIdle();
    EXPECT_EQ(done, 40);
}

// The pool has at least four threads; four tasks handed in at once all run at the same time, however
// the threads wake one another, burst after burst.
TEST(WorkerTest, TasksHandedInTogetherRunSideBySide) {
    World world;
    for (int burst = 0; burst < 50; ++burst) {
        // `running` is never lowered, so a task that leaves early cannot hide the full count from
        // the others.
        std::atomic<int> running{0};
        std::atomic<int> metAll{0};
        for (int i = 0; i < 4; ++i)
            engine::Worker::Run([&] {
                ++running;
                // With fewer than four threads the tasks would wait for one another for ever; the
                // limit turns that into a failed count.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (running < 4 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
                if (running >= 4) ++metAll;
            });
        engine::Worker::WaitIdle();
        ASSERT_EQ(metAll, 4) << "burst " << burst;
    }
}

// The exception ends its own task only: it is logged as an error and the next task still runs.
TEST(WorkerTest, FailingTaskIsLoggedAndThePoolGoesOn) {
    World world;
    std::atomic<int> done{0};
    engine::Worker::Run([] { throw std::runtime_error("worker failed"); });
    engine::Worker::Run([&done] { ++done; });
    engine::Worker::WaitIdle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "exception: worker failed"));

    // A pool that was shut down starts again on the next task.
    engine::Worker::Shutdown();
    engine::Worker::Run([&done] { ++done; });
    engine::Worker::WaitIdle();
    EXPECT_EQ(done, 2);
}

// Task 1 posts task 3 while the queue is being run. It waits for the second frame, so a task that
// keeps posting itself cannot hold up a frame.
TEST(WorkerTest, PostedTasksRunInOrderAndLaterPostsWaitAFrame) {
    World world;
    std::vector<int> order;
    engine::MainThread::Post([&] {
        order.push_back(1);
        engine::MainThread::Post([&] { order.push_back(3); });
    });
    engine::MainThread::Post([&] { order.push_back(2); });
    world.Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    world.Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
