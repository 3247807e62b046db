/*
 * Drives the engine's frame loop through a World and checks what reaches components and in which
 * order: callbacks, messages, posted tasks, coroutines, pauses, scene loads and quitting. Recorder
 * and a few smaller components append words to one journal, which the fixture empties before each
 * test; a test sets up objects, advances frames with Step and compares the journal with the
 * expected sequence. The tests of time scale, catch-up and pacing use TimeProbe, which collects
 * delta times and counts fixed steps. Setup writes to the journal too, through Awake and OnEnable,
 * so several tests clear it again before the part they measure.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

using engine::Engine;
using engine::GameObject;
using testsupport::World;
using testsupport::WorldOptions;

// Global, so that callbacks, tasks and lambdas without captures can all write to it; entries of
// one test would show in the next without the clear in SetUp.
std::vector<std::string> journal;

// Writes one entry per callback, so a callback that comes once too often or out of turn breaks an
// exact comparison of the journal.
class Recorder : public engine::Component {
public:
    // Set after Spawn, so the awake and enable entries carry no tag. With the tag "shown", a Ping
    // of "hello" is noted as "shown message hello".
    std::string tag;

protected:
    // The handler is registered here because a message can arrive before Start: in the phase test,
    // "message 1" comes ahead of "start".
    void Awake() override {
        Note("awake");
        RegisterMessage("Ping", [this](const std::string& text) { Note("message " + text); });
    }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

private:
    void Note(const std::string& what) { journal.push_back(tag.empty() ? what : tag + " " + what); }
};

class Doomed : public engine::Component {
protected:
    void OnDestroy() override { journal.push_back("destruction"); }
};

// Has no end of its own and runs until it is stopped from outside. The first entry is written
// inside StartCoroutine, the later ones once per frame.
engine::Routine Ticker() {
    while (true) {
        journal.push_back("routine");
        co_yield nullptr;
    }
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

// A frame of 0.02 s holds exactly one fixed step of 0.02 s, so "fixed" is expected once per frame.
TEST_F(EngineTest, FrameRunsItsPhasesInOrder) {
    World world(WorldOptions{.frameSeconds = 0.02});
    auto* probe = world.Spawn<Recorder>("Probe");
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Doomed>();
    int input = Engine::AddFrameStep(engine::FramePhase::Input, [] { journal.push_back("input"); });
    int tween = Engine::AddFrameStep(engine::FramePhase::Animation, [] { journal.push_back("tween"); });
    // The steps belong to Engine and not to an object in the world, so both ids are handed back at
    // teardown. They are captured by value because input and tween go out of scope before world
    // does.
    world.AddTeardown([=] {
        Engine::RemoveFrameStep(input);
        Engine::RemoveFrameStep(tween);
    });
    probe->StartCoroutine(Ticker());
    // Drops the awake and enable entries from Spawn and the first "routine", which StartCoroutine
    // wrote at once.
    journal.clear();

    for (int frame = 1; frame <= 2; ++frame) {
        // Posted ahead of the message, and the two are delivered in that order. In frame 2 the
        // task destroys the victim near the start of the frame, yet "destruction" comes only after
        // "late".
        engine::MainThread::Post([frame, victim] {
            journal.push_back("task");
            if (frame == 2) GameObject::Destroy(victim);
        });
        engine::SendMessage("Probe", "Ping", std::to_string(frame));
        world.Step(1);
    }

    // One row per frame. Only the first has "start"; the coroutine resumes between Update and the
    // Animation step.
    const std::vector<std::string> expected = {
        "task", "message 1", "input", "start", "fixed",  "update",  "routine", "tween", "late",
        "task", "message 2", "input", "fixed", "update", "routine", "tween",   "late",  "destruction",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineTest, ComponentLifecycleFollowsActivation) {
    World world(WorldOptions{.frameSeconds = 0.02});
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    // Done before the component is added, so Awake waits until the object is first active in its
    // hierarchy.
    parent->SetActive(false);
    auto* recorder = child->AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty()) << "nothing wakes on an inactive object";

    parent->SetActive(true);
    world.Step(2);
    child->SetActive(false);
    world.Step(1);
    child->SetActive(true);

    engine::Weak<Recorder> weak(recorder);
    // Destroying the parent takes the child with it. The child reads as destroyed at once, while
    // the weak reference holds until the frame ends.
    GameObject::Destroy(parent);
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(weak) << "still there until the end of the frame";
    world.Step(1);
    EXPECT_FALSE(weak);
    EXPECT_TRUE(weak.IsDestroyed());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);

    // "awake" and "start" appear once: switching the child back on gives only a second "enable".
    const std::vector<std::string> expected = {
        "awake",   "enable",  "start",   "fixed", "update", "late", "fixed", "update", "late",  // two frames
        "disable",                        // inactive for a frame
        "enable",  "disable", "destroy",  // destroyed: no more updates, gone at the end of the frame
    };
    EXPECT_EQ(journal, expected);
}

// Doomed sits on the one object that must go, so a correct load leaves a single "destruction". The
// kept objects are compared by pointer: they must be the same objects, not new ones with the same
// names.
TEST_F(EngineTest, LoadSceneKeepsOnlyKeptHierarchies) {
    World world;
    GameObject* kept = GameObject::Create("Kept");
    GameObject* keptChild = GameObject::Create("KeptChild", kept);
    GameObject::DontDestroyOnLoad(keptChild);  // marks the whole hierarchy from its root
    GameObject::Create("Scene")->AddComponent<Doomed>();

    Engine::LoadScene();
    EXPECT_NE(GameObject::Find("Scene"), nullptr) << "the load happens at the end of a frame";
    world.Step(1);
    EXPECT_EQ(GameObject::Find("Scene"), nullptr);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    EXPECT_EQ(GameObject::Find("KeptChild"), keptChild);
    EXPECT_EQ(journal, std::vector<std::string>{"destruction"});
}

// Both objects are named Listener and the inactive one is made first, so a lookup that ignored the
// active state could return the wrong one.
TEST_F(EngineTest, FindAndMessagesPickTheActiveObject) {
    World world;
    auto* hidden = world.Spawn<Recorder>("Listener");
    hidden->tag = "hidden";
    hidden->gameObject()->SetActive(false);
    auto* shown = world.Spawn<Recorder>("Listener");
    shown->tag = "shown";
    GameObject::Create("Mute")->AddComponent<Doomed>();
    EXPECT_EQ(GameObject::Find("Listener"), shown->gameObject());
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), std::vector<Recorder*>{shown});
    world.Step(1);
    journal.clear();

    // Only the first send finds a receiver. The others fail in three ways, each with its own
    // warning: no handler for the message, no active object of that name, and an object whose
    // component registers no handlers.
    engine::SendMessage("Listener", "Ping", "hello");
    engine::SendMessage("Listener", "Unknown", "x");
    engine::SendMessage("Nobody", "Ping", "x");
    engine::SendMessage("Mute", "Ping", "x");
    EXPECT_TRUE(journal.empty()) << "messages wait for the next frame";
    world.Step(1);

    EXPECT_EQ(journal.front(), "shown message hello");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "shown message hello"), 1);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "Unknown has no receiver on Listener"));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "no active object named Nobody"));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "Ping has no receiver on Mute"));
}

// Samples delta times in both phases because the same call answers differently in each: at scale
// 0.5, deltaTime is 0.02 in FixedUpdate but 1/120 s in Update.
class TimeProbe : public engine::Component {
public:
    std::vector<float> deltas, unscaled, fixedDeltas, fixedUnscaled;
    int fixedSteps = 0;

protected:
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(engine::Time::deltaTime());
        fixedUnscaled.push_back(engine::Time::unscaledDeltaTime());
    }
    void Update() override {
        deltas.push_back(engine::Time::deltaTime());
        unscaled.push_back(engine::Time::unscaledDeltaTime());
    }
};

TEST_F(EngineTest, TimeScaleSlowsGameTimeOnly) {
    struct Case {
        float scale;
        int expectedFixedSteps;  // over one second of 1/60 s frames
    };
    // Sixty frames make one unscaled second, so game time equals the scale and is cut into steps
    // of 0.02 s: 0.5 / 0.02 = 25 and 2 / 0.02 = 100. At scale 0 game time stands still while
    // Update goes on.
    for (const Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}, Case{2.0f, 100}}) {
        World world;
        auto* probe = world.Spawn<TimeProbe>("Time");
        engine::Time::SetTimeScale(c.scale);
        world.Step(60);
        EXPECT_EQ(probe->fixedSteps, c.expectedFixedSteps) << c.scale;
        EXPECT_FLOAT_EQ(probe->deltas.back(), c.scale / 60.0f);
        EXPECT_FLOAT_EQ(probe->unscaled.back(), 1.0f / 60.0f);
        EXPECT_NEAR(engine::Time::time(), c.scale, 1e-4);
        EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-4);
        EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 1.0, 1e-4);
        // At scale 0 no fixed step has run, so back() on the empty vectors would be undefined. At
        // scale 0.5, one fixed step spans 0.02 / 0.5 = 0.04 s of unscaled time.
        if (c.expectedFixedSteps > 0) {
            EXPECT_FLOAT_EQ(probe->fixedDeltas.back(), 0.02f);
            EXPECT_FLOAT_EQ(probe->fixedUnscaled.back(), 0.02f / c.scale);
        }
    }
}

TEST_F(EngineTest, FixedStepsCatchUpAtMostAThirdOfASecond) {
    World world(WorldOptions{.frameSeconds = 1.0});
    auto* probe = world.Spawn<TimeProbe>("Time");
    world.Step(2);
    EXPECT_EQ(probe->fixedSteps, 2 * 17);
}

// The clock counts whole milliseconds, yet it must move forward in every frame, however short.
TEST_F(EngineTest, EveryFrameMovesTheDeviceClock) {
    for (double frame : {1.0 / 60.0, 0.0001, 0.25}) {
        World world(WorldOptions{.frameSeconds = frame});
        EXPECT_EQ(lang::Clock::NowMs(), world.StartMs());
        EXPECT_EQ(lang::Clock::Now().hour, 10);
        std::int64_t last = lang::Clock::NowMs();
        for (int i = 0; i < 30; ++i) {
            world.Step(1);
            EXPECT_GT(lang::Clock::NowMs(), last) << frame;
            last = lang::Clock::NowMs();
        }
        // Thirty frames of 0.0001 s add up to only 3 ms, but at one millisecond or more per frame
        // the clock moves 30, hence the lower limit. Frames of 0.25 s give 7500 ms.
        const double expectedMs = std::max(30.0, std::round(30 * frame * 1000));
        EXPECT_NEAR(static_cast<double>(last - world.StartMs()), expectedMs, 1.0) << frame;
    }
}

TEST_F(EngineTest, PauseHoldsTheGameUntilResumed) {
    World world(WorldOptions{.frameSeconds = 0.02});
    auto* recorder = world.Spawn<Recorder>("App");
    world.Step(1);
    journal.clear();

    Engine::Pause(true);
    Engine::Pause(true);  // already asked for: one delivery
    EXPECT_TRUE(journal.empty()) << "delivered at the next frame";
    // Both are read after the pause is asked for and before any frame delivers it. Game time must
    // still have this value three frames later, while the device clock must have passed it.
    const float timeBefore = engine::Time::time();
    const std::int64_t clockBefore = lang::Clock::NowMs();
    // Stays queued through the three paused frames and runs in the first frame after the resume,
    // behind "resume" and ahead of "fixed".
    engine::MainThread::Post([] { journal.push_back("task"); });
    world.Step(3);
    EXPECT_TRUE(Engine::IsPaused());
    EXPECT_EQ(journal, std::vector<std::string>{"pause"});
    EXPECT_EQ(engine::Time::time(), timeBefore);
    EXPECT_GT(lang::Clock::NowMs(), clockBefore) << "the world's time goes on";

    journal.clear();
    Engine::Pause(false);
    world.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"resume", "task", "fixed", "update", "late"}));

    // A pause and a resume before one frame both arrive, in order.
    journal.clear();
    Engine::Pause(true);
    Engine::Pause(false);
    world.Step(1);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "pause");
    EXPECT_EQ(journal[1], "resume");
    EXPECT_FALSE(Engine::IsPaused());
    (void)recorder;
}

class Quitter : public engine::Component {
protected:
    void Update() override {
        if (engine::Time::frameCount() == 3) Engine::Quit();
    }
};

// Quit is called from Update in frame 3. That frame still reaches LateUpdate, then "quit" is
// delivered and Run returns the 3 frames it ran; a later Step runs none.
TEST_F(EngineTest, QuitEndsTheRunAfterTheFrame) {
    World world;
    world.Spawn<Recorder>("App");
    world.Spawn<Quitter>("Quitter");
    EXPECT_EQ(Engine::Run(), 3);
    EXPECT_TRUE(Engine::HasQuit());
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "late") << "the quitting frame runs to its end";
    EXPECT_EQ(journal.back(), "quit");
    EXPECT_EQ(world.Step(5), 0);
    EXPECT_EQ(engine::Time::frameCount(), 3);
}

TEST_F(EngineTest, ReparentingCarriesTheActiveState) {
    World world;
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);
    GameObject* item = GameObject::Create("Item");
    item->AddComponent<Recorder>();
    journal.clear();

    // The item's own flag stays set while its parent is inactive. Moving it in and out therefore
    // gives one "disable" and one "enable", without another "awake".
    item->SetParent(shelf);
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_TRUE(item->activeSelf());
    item->SetParent(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"disable", "enable"}));

    item->SetParent(shelf);
    // The refused call must leave the tree as it was: the shelf stays a root with the item as its
    // only child, and an index past the end gives null.
    shelf->SetParent(item);  // would make a loop
    EXPECT_EQ(shelf->parent(), nullptr);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "Shelf cannot become a child of itself"));
    EXPECT_EQ(shelf->GetChild(0), item);
    EXPECT_EQ(shelf->GetChild(1), nullptr);
}

// At 100 frames per second a frame lasts 10 ms. The first starts without a wait, so six frames
// take at least about 50 ms; the limit of 45 leaves some slack.
TEST_F(EngineTest, RealTimePacesFramesToTheTargetRate) {
    World world;
    Engine::UseRealTime(100);
    EXPECT_FALSE(lang::Clock::IsVirtual());
    auto* probe = world.Spawn<TimeProbe>("Time");
    const auto start = std::chrono::steady_clock::now();
    world.Step(6);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(45)) << "five waits of 10 ms after the first frame";
    // Starts at 1 because no paced wait comes before the first frame.
    for (size_t i = 1; i < probe->unscaled.size(); ++i) EXPECT_GE(probe->unscaled[i], 0.0095f);
    EXPECT_GE(engine::Time::realtimeSinceStartup(), 0.05f);
    Engine::UseVirtualTime();
}

// Throws from every Update, so a count of 2 after two frames shows that a failing component stays
// in the loop.
class Thrower : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        throw std::runtime_error("update failed");
    }
};

// Asks for a frame from inside a frame, which the engine refuses with an error in the log instead
// of nesting.
class Nester : public engine::Component {
protected:
    void Update() override { Engine::Step(1); }
};

// The Recorder is spawned after the Thrower, and its two updates show that the exception did not
// cut the frame short. A frame count of 2 shows that the nested Step calls added nothing.
TEST_F(EngineTest, FailuresInOneCallbackDoNotStopTheFrame) {
    World world;
    auto* thrower = world.Spawn<Thrower>("Thrower");
    auto* recorder = world.Spawn<Recorder>("After");
    world.Spawn<Nester>("Nester");
    world.Step(2);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(world.log.Count("exception: update failed"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 2);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "Engine::Step: called from inside a frame"));
    EXPECT_EQ(engine::Time::frameCount(), 2);
    (void)recorder;
}

}  // namespace
