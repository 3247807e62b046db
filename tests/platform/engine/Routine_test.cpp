/*
 * Checks how coroutines run on the engine's frames: when they start, what they can wait for, how
 * failures travel and what ends them. Routines write through Note, which adds the frame number, so
 * one journal entry proves both that a step ran and in which frame. Frame 0 means that the step
 * ran inside StartCoroutine, before any Step of the world. The tests about endings use FrameGuard
 * to see whether the coroutine frame was really freed.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::Routine;
using testsupport::World;
using testsupport::WorldOptions;

std::vector<std::string> journal;

void Note(const std::string& what) {
    journal.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
}

// Sets its flag when the coroutine frame holding it is freed.
struct FrameGuard {
    // Shared with the test, so the flag can still be read after the coroutine frame is gone. An
    // empty pointer is allowed and skipped.
    std::shared_ptr<bool> freed;
    ~FrameGuard() {
        if (freed) *freed = true;
    }
};

class Host : public engine::Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

// Writes `steps` entries and then "end", so Frames(2) started at frame 0 gives step@0, step@1 and
// end@2.
Routine Frames(int steps) {
    for (int i = 0; i < steps; ++i) {
        Note("step");
        co_yield nullptr;
    }
    Note("end");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    World world;
    auto* host = world.Spawn<Host>("Host");
    auto handle = host->StartCoroutine(Frames(2));
    EXPECT_EQ(journal, std::vector<std::string>{"step@0"});
    EXPECT_FALSE(handle.IsDone());
    world.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"step@0", "step@1", "end@2"}));
    EXPECT_TRUE(handle.IsDone());
}

enum class Clock { Scaled, Realtime };

// The clock decides whether the time scale counts: WaitForSeconds follows game time,
// WaitForSecondsRealtime does not.
Routine WaitThenNote(Clock clock, float seconds) {
    if (clock == Clock::Scaled)
        co_yield engine::WaitForSeconds(seconds);
    else
        co_yield engine::WaitForSecondsRealtime(seconds);
    Note("resumed");
}

TEST_F(RoutineTest, TimedWaitsResumeAtTheFrameTheirTimeIsReached) {
    struct Case {
        Clock clock;
        float scale;
        const char* expected;  // 0.1 s frames, waiting 0.5 s
    };
    // At scale 2 a frame adds 0.2 s: 0.4 s after two frames is too little and 0.6 s after three is
    // enough, hence frame 3. At scale 0.5 a frame adds 0.05 s, which takes 10. The real-time wait
    // needs 5 frames at any of these scales.
    const Case cases[] = {
        {Clock::Scaled, 1.0f, "resumed@5"},
        {Clock::Scaled, 0.5f, "resumed@10"},
        {Clock::Scaled, 2.0f, "resumed@3"},
        {Clock::Realtime, 0.5f, "resumed@5"},
    };
    for (const auto& c : cases) {
        journal.clear();
        World world(WorldOptions{.frameSeconds = 0.1});
        engine::Time::SetTimeScale(c.scale);
        world.Spawn<Host>("Host")->StartCoroutine(WaitThenNote(c.clock, 0.5f));
        world.Step(12);
        EXPECT_EQ(journal, std::vector<std::string>{c.expected}) << c.scale;
    }
}

// Its two yields put the end, or the exception, two frames after the start.
Routine Inner(bool fail) {
    Note("inner start");
    co_yield nullptr;
    co_yield nullptr;
    if (fail) throw std::runtime_error("inner failed");
    Note("inner end");
}

// An exception of the inner routine comes out of the co_yield that waits for it, so that line has
// to be inside the try. The next yield stands outside the handler because C++ allows no co_yield
// within one.
Routine Outer(bool fail) {
    Note("outer start");
    try {
        co_yield Inner(fail);
    } catch (const std::exception& e) {
        Note(std::string("caught ") + e.what());
    }
    Note("outer resumed");
    co_yield nullptr;
    Note("outer end");
}

// Inner starts in frame 0 with no frame lost and ends in frame 2, where Outer goes on at once.
// Only Outer's own yield then moves "outer end" to frame 3.
TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndResumesTheOuterInTheSameFrame) {
    World world;
    world.Spawn<Host>("Host")->StartCoroutine(Outer(false));
    world.Step(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start@0", "inner start@0", "inner end@2",
                                                 "outer resumed@2", "outer end@3"}));
}

TEST_F(RoutineTest, FailureOfANestedRoutineReachesTheOuter) {
    World world;
    world.Spawn<Host>("Host")->StartCoroutine(Outer(true));
    world.Step(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start@0", "inner start@0", "caught inner failed@2",
                                                 "outer resumed@2", "outer end@3"}));
    // The exception was caught by the outer routine, so it must not be logged as unhandled.
    EXPECT_FALSE(world.log.Contains("exception:"));
}

// Makes the two calls public, so that a test can play the part of the loader.
class Load : public engine::AsyncOperation {
public:
    using AsyncOperation::Complete;
    using AsyncOperation::SetProgress;
};

Routine AwaitLoad(std::shared_ptr<Load> load) {
    co_yield load;
    Note("loaded");
}

Routine AwaitRoutine(engine::RoutineHandle other) {
    co_yield other;
    Note("other over");
}

TEST_F(RoutineTest, WaitsOnLoadsAndOtherRoutines) {
    World world;
    auto* host = world.Spawn<Host>("Host");
    auto load = std::make_shared<Load>();
    bool completedSeen = false;
    // Notes whether the operation already counts as done while its callback runs.
    load->OnCompleted([&](engine::AsyncOperation& op) { completedSeen = op.isDone(); });
    host->StartCoroutine(AwaitLoad(load));
    auto frames = host->StartCoroutine(Frames(1));
    host->StartCoroutine(AwaitRoutine(frames));
    // Drops step@0, which Frames wrote when it was started.
    journal.clear();

    // Progress alone releases nobody: the waiting routine stays suspended for three frames.
    // Meanwhile Frames ends in frame 1, and the routine waiting on it resumes in that same frame.
    load->SetProgress(0.5f);
    world.Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@1", "other over@1"}));
    EXPECT_FLOAT_EQ(load->progress(), 0.5f);

    load->Complete();
    // Checked before any Step, because the callback runs inside Complete. The waiting coroutine
    // resumes only in the next frame, the fourth.
    EXPECT_TRUE(completedSeen);
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    world.Step(1);
    EXPECT_EQ(journal.back(), "loaded@4");
}

Routine Failing() {
    Note("failing");
    co_yield nullptr;
    throw std::runtime_error("boom");
}

// Failing throws in frame 1. One log entry after two frames shows that it was not resumed again,
// while Frames(3) on the same host still reaches its end in frame 3.
TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEndedWhileOthersGoOn) {
    World world;
    auto* host = world.Spawn<Host>("Host");
    auto failing = host->StartCoroutine(Failing());
    auto steady = host->StartCoroutine(Frames(3));
    world.Step(2);
    EXPECT_TRUE(failing.IsDone());
    EXPECT_EQ(world.log.Count("exception: boom"), 1);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "exception: boom"));
    world.Step(2);
    EXPECT_TRUE(steady.IsDone());
    EXPECT_EQ(journal.back(), "end@3");
}

// Loops for ever, so the guard can only fire when the suspended frame is destroyed from outside.
// `steps` must point to something that outlives the routine.
Routine Guarded(std::shared_ptr<bool> freed, int* steps) {
    FrameGuard guard{freed};
    while (true) {
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectOrOnRequest) {
    enum class End { Destroy, Deactivate, DeactivateParent, Stop, StopAll };
    for (End end : {End::Destroy, End::Deactivate, End::DeactivateParent, End::Stop, End::StopAll}) {
        World world;
        GameObject* parent = GameObject::Create("Parent");
        auto* host = GameObject::Create("Host", parent)->AddComponent<Host>();
        auto freed = std::make_shared<bool>(false);
        int steps = 0;
        auto handle = host->StartCoroutine(Guarded(freed, &steps));
        world.Step(2);
        // One step inside StartCoroutine and one in each of the two frames.
        ASSERT_EQ(steps, 3);

        switch (end) {
            case End::Destroy:
                GameObject::Destroy(host->gameObject());
                break;
            case End::Deactivate:
                host->gameObject()->SetActive(false);
                break;
            case End::DeactivateParent:
                parent->SetActive(false);
                break;
            case End::Stop:
                host->StopCoroutine(handle);
                break;
            case End::StopAll:
                host->StopAllCoroutines();
                break;
        }
        // Two more frames leave room for a routine that was not stopped to show itself: the count
        // would go past 3.
        world.Step(2);
        EXPECT_TRUE(handle.IsDone()) << static_cast<int>(end);
        EXPECT_TRUE(*freed) << static_cast<int>(end);
        EXPECT_EQ(steps, 3) << static_cast<int>(end);
    }
}

Routine StopsItself(engine::Component* host, std::shared_ptr<engine::RoutineHandle> self,
                    std::shared_ptr<bool> freed) {
    FrameGuard guard{freed};
    // The first step runs inside StartCoroutine, before the caller has stored the handle in
    // `self`. Without this yield, the stop below would get an empty handle.
    co_yield nullptr;
    host->StopCoroutine(*self);
    Note("after stop");  // runs on to its next yield, then ends
    co_yield nullptr;
    Note("never");
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    World world;
    auto* host = world.Spawn<Host>("Host");
    // Made before the routine starts and filled in afterwards, so that the routine can reach its
    // own handle.
    auto self = std::make_shared<engine::RoutineHandle>();
    auto freed = std::make_shared<bool>(false);
    *self = host->StartCoroutine(StopsItself(host, self, freed));
    world.Step(3);
    EXPECT_EQ(journal, std::vector<std::string>{"after stop@1"});
    EXPECT_TRUE(self->IsDone());
    EXPECT_TRUE(*freed);
}

// A refused start gives an empty handle that also counts as done, so code waiting for IsDone does
// not hang.
TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    World world;
    auto* host = world.Spawn<Host>("Sleeper");
    host->gameObject()->SetActive(false);
    auto freed = std::make_shared<bool>(false);
    int steps = 0;
    auto handle = host->StartCoroutine(Guarded(freed, &steps));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.IsDone());
    // The body never began, so no FrameGuard was made and the flag stays false. The number of
    // owners shows instead that the coroutine's own copy was released.
    EXPECT_EQ(freed.use_count(), 1) << "the unstarted frame, which held a copy, is gone";
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "StartCoroutine: object Sleeper is inactive"));
}

TEST_F(RoutineTest, UnfinishedRoutinesAreFreedAtTeardown) {
    // Declared outside the block because the routine uses both until the world is gone.
    auto freed = std::make_shared<bool>(false);
    int steps = 0;
    {
        World world;
        world.Spawn<Host>("Host")->StartCoroutine(Guarded(freed, &steps));
        world.Step(1);
    }
    EXPECT_TRUE(*freed);
}

}  // namespace
