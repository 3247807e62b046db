/*
 * Tests coroutines that are started through a static helper, run on one lasting host object and
 * are addressed by integer ids. A start runs the routine at once up to its first yield; each
 * engine step then resumes it, and its id is released when it ends, throws or is stopped. A
 * routine can yield another routine, or a value that a worker thread is still computing, and goes
 * on when that is done. Test routines write to a shared journal, so the order of its entries shows
 * the order of execution.
 */
#include "framework/util/CoroutineUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/util/CoroutineTaskExtension.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace {

std::vector<std::string> journal;

// The tag is taken by value, so it lives in the coroutine's frame. A reference to the caller's
// temporary would dangle after the first yield.
engine::Routine Steps(std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        journal.push_back(tag + std::to_string(i));
        co_yield nullptr;
    }
    journal.push_back(tag + " end");
}

// With 0 it throws in its first step, inside the start call. The co_yield still makes it a
// coroutine, so the exception comes when it is resumed and not when Throws is called.
engine::Routine Throws(int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_yield nullptr;
    throw std::runtime_error("boom");
}

engine::Routine Outer() {
    journal.push_back("outer start");
    co_yield Steps("inner", 2);
    journal.push_back("outer after inner");
    co_yield nullptr;
    journal.push_back("outer end");
}

class CoroutineUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        engine::Engine::UseVirtualTime();
    }
    // Waits for jobs still on the worker, so none runs on into the next test.
    void TearDown() override { engine::Worker::WaitIdle(); }
};

TEST_F(CoroutineUtilTest, IdsCountFromOneAndAreNotReusedAfterTheRoutineEnds) {
    int first = fw::CoroutineUtil::StartCoroutine(Steps("a", 1));
    int second = fw::CoroutineUtil::StartCoroutine(Steps("b", 3));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(fw::CoroutineUtil::IsRunning(first));
    // Two frames: the first ends a and writes b1, the second writes b2. Routine b has one more
    // resume to go, which is why its id is still running.
    engine::Engine::Step(2);
    EXPECT_FALSE(fw::CoroutineUtil::IsRunning(first));
    EXPECT_TRUE(fw::CoroutineUtil::IsRunning(second));
    fw::CoroutineUtil::StopCoroutine(first);  // ended: ignored
    fw::CoroutineUtil::StopCoroutine(77);     // never issued: ignored
    EXPECT_TRUE(fw::CoroutineUtil::IsRunning(second));
    // Has nothing to yield, so it finishes inside this call: "c end" comes before "b end", yet an
    // id is used up.
    EXPECT_EQ(fw::CoroutineUtil::StartCoroutine(Steps("c", 0)), 3);
    engine::Engine::Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0", "a end", "b1", "b2", "c end", "b end"}));
}

// However a routine ends, its id is released then and only then.
TEST_F(CoroutineUtilTest, NoEntryOutlivesItsRoutine) {
    struct Case {
        const char* name;
        std::function<engine::Routine()> make;
        int framesAlive;  // frames after the start during which the id stays registered
        bool stop;        // stopped through StopCoroutine after the first frame
        const char* logged;
    };
    // The nested case builds its routine from a lambda without captures. A coroutine lambda reads
    // captures from the closure object, which here is gone once the expression ends.
    const std::vector<Case> cases = {
        {"ends in its first step", [] { return Steps("x", 0); }, 0, false, nullptr},
        {"ends after two frames", [] { return Steps("x", 2); }, 2, false, nullptr},
        {"throws in its first step", [] { return Throws(0); }, 0, false, "exception: boom"},
        {"throws after a frame", [] { return Throws(1); }, 1, false, "exception: boom"},
        {"nested routine throws", [] { return [](int) -> engine::Routine { co_yield Throws(1); }(0); }, 1,
         false, "exception: boom"},
        {"stopped", [] { return Steps("x", 100); }, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        int id = fw::CoroutineUtil::StartCoroutine(c.make());
        ASSERT_GT(id, 0);
        if (c.framesAlive == 0) {
            EXPECT_FALSE(fw::CoroutineUtil::IsRunning(id));
        }
        for (int frame = 0; frame < c.framesAlive; ++frame) {
            // Checked before each step. A routine with two yields must be registered at frames 0
            // and 1, and it ends in the step after the second check.
            EXPECT_TRUE(fw::CoroutineUtil::IsRunning(id)) << "frame " << frame;
            engine::Engine::Step(1);
        }
        if (c.stop) fw::CoroutineUtil::StopCoroutine(id);
        engine::Engine::Step(1);
        EXPECT_FALSE(fw::CoroutineUtil::IsRunning(id));
        if (c.logged) {
            // Exactly one entry, also for the nested case, where the exception passes through two
            // routines.
            EXPECT_EQ(log.Count(c.logged), 1);
        }
        int next = fw::CoroutineUtil::StartCoroutine(Steps("y", 0));
        EXPECT_EQ(next, id + 1);  // the released id is not handed out again
    }
}

TEST_F(CoroutineUtilTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    int id = fw::CoroutineUtil::StartCoroutine(Outer());
    // The inner routine started within the start call and wrote inner0 there, so this one step
    // already brings inner1 while the outer one waits.
    engine::Engine::Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner0", "inner1"}));
    engine::Engine::Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner0", "inner1", "inner end",
                                                 "outer after inner", "outer end"}));
    EXPECT_FALSE(fw::CoroutineUtil::IsRunning(id));
}

TEST_F(CoroutineUtilTest, HostIsOneKeptAliveObject) {
    fw::CoroutineInstance* host = fw::CoroutineUtil::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(engine::GameObject::Find("CoroutineInstance"), host->gameObject());
    EXPECT_TRUE(host->gameObject()->IsKeptOnLoad());
    int id = fw::CoroutineUtil::StartCoroutine(Steps("kept", 3));
    // Removes objects that are not kept on load. If the host went, its routines would stop with
    // it, so the id still running shows that it stayed.
    engine::Engine::LoadScene();
    engine::Engine::Step(1);
    EXPECT_EQ(fw::CoroutineUtil::Instance(), host);
    EXPECT_TRUE(fw::CoroutineUtil::IsRunning(id));
}

TEST_F(CoroutineUtilTest, RoutineWaitsForAValueFromAWorker) {
    std::atomic<bool> release{false};
    std::shared_ptr<fw::CoroutineValue<int>> value;
    std::shared_ptr<fw::CoroutineValue<int>> failed;
    // A coroutine that captures by reference, so the closure must outlive it. Hence the named
    // variable; a temporary would be gone after the start call.
    auto waiter = [&]() -> engine::Routine {
        value = fw::CoroutineTaskExtension::StartNew<int>([&] {
            while (!release.load()) std::this_thread::yield();
            return 42;
        });
        co_yield value;
        journal.push_back("value " + std::to_string(value->Value()));
        failed =
            fw::CoroutineTaskExtension::StartNew<int>([]() -> int { throw std::runtime_error("no result"); });
        co_yield failed;
        journal.push_back(failed->IsFaulted() ? "faulted" : "assigned");
    };
    engine::LogCapture log;
    fw::CoroutineUtil::StartCoroutine(waiter());
    engine::Engine::Step(5);
    // The worker spins until release is set, so five frames bring no progress. The checks up to
    // that point are non-fatal: leaving early would keep the worker spinning, and TearDown would
    // wait for it forever.
    EXPECT_TRUE(journal.empty());
    // Already assigned, because the start call ran the routine up to its first wait.
    EXPECT_TRUE(value->keepWaiting());
    release = true;
    // Lets the job finish before the frame is stepped. Without it the result would depend on
    // thread timing.
    engine::Worker::WaitIdle();
    engine::Engine::Step(1);
    EXPECT_EQ(journal, std::vector<std::string>{"value 42"});
    // The step above also started the second job, which has to end before the routine can see its
    // fault.
    engine::Worker::WaitIdle();
    engine::Engine::Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"value 42", "faulted"}));
    // An exception on the worker is logged and marks the value as faulted. It also ends the wait,
    // or the routine would hang on a result that never comes.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "CoroutineTaskExtension::StartNew->no result"));

    auto done = fw::CoroutineTaskExtension::StartNew([] { throw std::runtime_error("callback failed"); });
    engine::Worker::WaitIdle();
    EXPECT_FALSE(done->keepWaiting());
    // A callback without a result still yields a value to wait on, which reads 0 even after the
    // callback has thrown.
    EXPECT_EQ(done->Value(), 0);
}

}  // namespace
