// The launcher turns the engine's moments into the App's lifecycle; the default bootstrap registers
// the eleven modules in priority order.
#include "shell/launch/EngineLaunch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "shell/launch/DefaultBootstrap.h"
#include "tests/support/World.h"

namespace {

using namespace game;

// One list shared by the modules, the bootstrap and the tests, built on first use. It outlives
// each test, so the fixture clears it before adding anything.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Leaves a line in the journal when it starts and when it ends. Update writes nothing, so the
// number of frames run does not change the expected journal.
class RecordingModule : public fw::IGameModule {
public:
    RecordingModule(std::string name, int priority) : name_(std::move(name)), priority_(priority) {}
    std::string Name() const override { return name_; }
    int Priority() const override { return priority_; }
    void Initialize() override { Journal().push_back("init " + name_); }
    void Update(float) override {}
    void Terminate() override { Journal().push_back("end " + name_); }

private:
    std::string name_;
    int priority_;
};

// Creates its modules out of priority order, as the default bootstrap does.
class RecordingBootstrap : public EngineBootstrap {
public:
    // Hands the modules over as 5, 0, 3, 4, so a start in the order 0, 3, 4, 5 can only come from
    // sorting. Ownership moves to the App with the vector.
    void Bootstrap() override {
        Journal().push_back("bootstrap");
        std::vector<std::unique_ptr<fw::IGameModule>> modules;
        modules.push_back(std::make_unique<RecordingModule>("events", 5));
        modules.push_back(std::make_unique<RecordingModule>("settings", 0));
        modules.push_back(std::make_unique<RecordingModule>("data", 3));
        modules.push_back(std::make_unique<RecordingModule>("net", 4));
        fw::App::RegisterModules(std::move(modules));
    }
};

class EngineLaunchTest : public ::testing::Test {
protected:
    // The world is built first because the objects created in the body live in its engine. The
    // bootstrap must be in the launcher's list before the first step, since that step starts the
    // App.
    EngineLaunchTest() : world(Options()) {
        Journal().clear();
        auto* root = engine::GameObject::Create("EngineLaunch");
        auto* bootstrap = root->AddComponent<RecordingBootstrap>();
        launch = root->AddComponent<EngineLaunch>();
        launch->bootstraps.emplace_back(bootstrap);
        // Added before the start, so that the journal shows where completion falls among the
        // module starts.
        fw::App::OnAppInitializeCompleted.Add(lang::Action([] { Journal().push_back("completed"); }));
    }
    // Static because it is called while the fixture's first member is still being built. The frame
    // of 1/30 s differs from the 0.02 s fixed step, so the tick test can tell the two apart.
    static testsupport::WorldOptions Options() {
        testsupport::WorldOptions o;
        o.frameSeconds = 1.0 / 30.0;
        return o;
    }

    testsupport::World world;
    EngineLaunch* launch = nullptr;
};

// Nothing may start before the first frame. The two further steps would add a second bootstrap or
// init line to the journal if the start were repeated.
TEST_F(EngineLaunchTest, StartsTheAppOnceWithModulesInPriorityOrder) {
    EXPECT_FALSE(fw::App::IsInitialized());
    world.Step(3);
    EXPECT_TRUE(fw::App::IsInitialized());
    const std::vector<std::string> expected = {"bootstrap", "init settings", "init data",
                                               "init net",  "init events",   "completed"};
    EXPECT_EQ(Journal(), expected);
    // The launcher's object has to survive scene loads, as it carries the engine's moments to the
    // App.
    EXPECT_TRUE(launch->gameObject()->IsKeptOnLoad());
}

// Two frames are run in each state, so a launcher that reported the state every frame instead of
// its change would give repeated entries.
TEST_F(EngineLaunchTest, PauseAndResumeReachTheAppOnceEach) {
    std::vector<std::string> moments;
    // The delegates are kept in variables because Remove needs the same ones again. The App's
    // events are static and these handlers refer to locals, so they must be taken off before the
    // test returns.
    const lang::Action pause([&] { moments.push_back("pause"); });
    const lang::Action resume([&] { moments.push_back("resume"); });
    fw::App::OnAppPause.Add(pause);
    fw::App::OnAppResume.Add(resume);
    world.Step(1);
    engine::Engine::Pause(true);
    world.Step(2);
    engine::Engine::Pause(false);
    world.Step(2);
    fw::App::OnAppPause.Remove(pause);
    fw::App::OnAppResume.Remove(resume);
    EXPECT_EQ(moments, (std::vector<std::string>{"pause", "resume"}));
}

// Each tick passes scaled time first and unscaled time second. At half speed a 1/30 s frame gives
// 1/60 and 1/30, while a fixed step of 0.02 s gives 0.02 and 0.02 / 0.5 = 0.04.
TEST_F(EngineLaunchTest, FixedTickPassesTheFixedStepAndLateTickTheFrame) {
    engine::Time::SetTimeScale(0.5f);
    std::vector<std::pair<float, float>> fixed, late, update;
    using Tick = lang::Delegate<void(float, float)>;
    const Tick onFixed([&](float d, float u) { fixed.emplace_back(d, u); });
    const Tick onLate([&](float d, float u) { late.emplace_back(d, u); });
    const Tick onUpdate([&](float d, float u) { update.emplace_back(d, u); });
    fw::App::OnFixedUpdate.Add(onFixed);
    fw::App::OnLateUpdate.Add(onLate);
    fw::App::OnUpdate.Add(onUpdate);
    // Four frames are 4/30 s of real time, about 0.067 s at half speed, which has room for three
    // fixed steps of 0.02 s.
    world.Step(4);
    fw::App::OnFixedUpdate.Remove(onFixed);
    fw::App::OnLateUpdate.Remove(onLate);
    fw::App::OnUpdate.Remove(onUpdate);
    // The loops below would pass without checking anything if these lists were empty.
    ASSERT_FALSE(fixed.empty());
    ASSERT_FALSE(late.empty());
    for (auto [d, u] : fixed) {
        EXPECT_FLOAT_EQ(d, 0.02f);
        EXPECT_FLOAT_EQ(u, 0.04f);
    }
    for (const auto& frames : {late, update}) {
        for (auto [d, u] : frames) {
            EXPECT_FLOAT_EQ(d, 1.0f / 60.0f);
            EXPECT_FLOAT_EQ(u, 1.0f / 30.0f);
        }
    }
}

// The journal is cleared after the start, so only the endings remain. Priorities 5, 4, 3, 0 end in
// that order, so a module is still there while those started after it shut down.
TEST_F(EngineLaunchTest, QuitEndsTheModulesInReversePriorityOrder) {
    world.Step(1);
    Journal().clear();
    engine::Engine::Quit();
    // Gives the engine a frame in which to act on the quit request.
    world.Step(1);
    const std::vector<std::string> expected = {"end events", "end net", "end data", "end settings"};
    EXPECT_EQ(Journal(), expected);
}

// Calls the App's bootstrap directly, without the launcher. The whole sequence is compared, so a
// module that is added, dropped, renamed or given another priority fails here; the numbers 6 and 9
// are not used.
TEST(DefaultBootstrapTest, RegistersTheElevenModulesSortedByPriority) {
    testsupport::World world;
    auto* bootstrap = engine::GameObject::Create("Bootstrap")->AddComponent<DefaultBootstrap>();
    fw::App::Bootstrap({bootstrap});
    std::vector<std::pair<std::string, int>> modules;
    for (fw::IGameModule* m : fw::App::GameModules()) modules.emplace_back(m->Name(), m->Priority());
    const std::vector<std::pair<std::string, int>> expected = {
        {"GameSetting", 0},    {"ObjectPoolManager", 1}, {"AssetManager", 2},     {"DataManager", 3},
        {"HttpNetManager", 4}, {"EventManager", 5},      {"ConfigManager", 7},    {"ProcessManager", 8},
        {"PaneManager", 10},   {"AudioManager", 11},     {"EngineDownloader", 12}};
    EXPECT_EQ(modules, expected);
}

}  // namespace
