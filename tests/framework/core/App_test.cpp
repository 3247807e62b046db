/*
 * Pins down the order in which fw::App and the Launch shell call modules and event subscribers.
 * Probe modules and subscribers append a line to one shared journal, and most tests compare the
 * whole journal, so a missing, extra or misplaced call fails them. fw::App is used through static
 * calls, and the fixture clears the journal alone, not the modules or subscribers registered
 * there.
 */
#include "framework/core/App.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Launch.h"

namespace {

std::vector<std::string> journal;

// Not derived from IGameModule, so looking up this type only works if a module is found through
// its second base.
class IService {
public:
    virtual ~IService() = default;
};

class Probe : public fw::IGameModule, public IService {
public:
    Probe(std::string name, int priority) : name_(std::move(name)), priority_(priority) {}
    std::string Name() const override { return name_; }
    int Priority() const override { return priority_; }
    void Initialize() override {
        // Written before the throw, so a failing call still leaves its line in the journal.
        journal.push_back("init " + name_);
        if (throwOnInit) throw std::runtime_error("init failed");
    }
    void Update(float) override {
        journal.push_back("update " + name_);
        if (throwOnUpdate) throw std::runtime_error("update failed");
    }
    void Terminate() override { journal.push_back("term " + name_); }
    bool throwOnInit = false;
    bool throwOnUpdate = false;

private:
    std::string name_;
    int priority_;
};

// Alpha and Beta add nothing to Probe; they are separate types so that lookup and removal by type
// can tell two modules apart.
class Alpha : public Probe {
public:
    using Probe::Probe;
};
class Beta : public Probe {
public:
    using Probe::Probe;
};

void Record(const std::string& what) { journal.push_back(what); }

// Each case writes its own journal.
class AppJournal : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this runs before every test body.
    AppJournal() { journal.clear(); }
};
using App = AppJournal;

TEST_F(App, InitializesUpdatesAndTerminatesInPriorityOrder) {
    std::vector<std::unique_ptr<fw::IGameModule>> modules;
    modules.push_back(std::make_unique<Probe>("p5", 5));
    modules.push_back(std::make_unique<Probe>("p0", 0));
    modules.push_back(std::make_unique<Probe>("p11", 11));
    modules.push_back(std::make_unique<Probe>("p3", 3));
    fw::App::OnBeforeAppInitialize.Add([] { Record("before"); });
    fw::App::OnAfterAppInitialize.Add([] { Record("after"); });
    // Records the flag as seen from inside the event: it is still unset here and set once
    // Initialize has returned.
    fw::App::OnAppInitializeCompleted.Add([] { Record(fw::App::IsInitialized() ? "completed:set" : "completed:unset"); });
    fw::App::OnUpdate.Add([](float, float) { Record("OnUpdate"); });
    fw::App::RegisterModules(std::move(modules));
    fw::App::Initialize();
    fw::App::Update(0.016f, 0.016f);
    fw::App::Terminate();
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "init p0", "init p3", "init p5", "init p11", "after",
                                                 "completed:unset", "update p0", "update p3", "update p5",
                                                 "update p11", "OnUpdate", "term p11", "term p5", "term p3",
                                                 "term p0"}));
    // Terminate empties the lookup but leaves the initialized flag set.
    EXPECT_TRUE(fw::App::IsInitialized());
    EXPECT_EQ(fw::App::Module<Probe>(), nullptr);
}

TEST_F(App, SameModuleTwiceIsListedOnce) {
    auto* p = new Probe("p", 1);
    fw::App::RegisterModule(p);
    fw::App::RegisterModule(p);
    EXPECT_EQ(fw::App::GameModules().size(), 1u);
}

TEST_F(App, ModuleRegisteredAfterInitializeOrTerminateIsInitializedAtOnce) {
    fw::App::Initialize();
    fw::App::Make<Alpha>("late", 2);
    EXPECT_EQ(journal.back(), "init late");
    fw::App::Terminate();
    // The flag survives Terminate, so this module too is initialized during registration, without
    // another Initialize call.
    fw::App::RegisterModule(std::make_unique<Beta>("after-term", 2));
    EXPECT_EQ(journal.back(), "init after-term");
}

TEST_F(App, LookupCacheFollowsLaterRegistrations) {
    auto* high = fw::App::Make<Alpha>("a9", 9);
    // The first lookups give the cache something to hold. Once b1 with priority 1 is registered
    // ahead of a9, the IService lookup has to switch to b1, and after b1 is removed it has to
    // return to a9.
    EXPECT_EQ(fw::App::Module<IService>(), high);
    EXPECT_EQ(fw::App::Module<Alpha>(), high);
    // A module of lower priority now sits before the cached position.
    auto* low = fw::App::Make<Beta>("b1", 1);
    EXPECT_EQ(fw::App::Module<IService>(), low);
    EXPECT_EQ(fw::App::Module<Alpha>(), high);
    EXPECT_EQ(fw::App::Module<Beta>(), low);
    // Removal terminates the module and hands its ownership back, so the pointer can still be
    // compared afterwards.
    auto removed = fw::App::UnRegisterModule<Beta>();
    EXPECT_EQ(removed.get(), low);
    EXPECT_EQ(journal.back(), "term b1");
    EXPECT_EQ(fw::App::Module<IService>(), high);
    EXPECT_EQ(fw::App::Module<Beta>(), nullptr);
    EXPECT_EQ(fw::App::UnRegisterModule(nullptr), nullptr);
}

// The exception leaves Update before the second module and the OnUpdate event are reached. The
// next pass starts again from the first module, hence "update first" twice. No Initialize call is
// needed for modules to be updated.
TEST_F(App, ThrowingUpdateEndsThatPassOnly) {
    auto* first = fw::App::Make<Alpha>("first", 1);
    fw::App::Make<Beta>("second", 2);
    fw::App::OnUpdate.Add([](float, float) { Record("OnUpdate"); });
    first->throwOnUpdate = true;
    EXPECT_THROW(fw::App::Update(0.1f, 0.1f), std::runtime_error);
    first->throwOnUpdate = false;
    fw::App::Update(0.1f, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update first", "update first", "update second", "OnUpdate"}));
}

// The exception reaches the caller, the second module is not initialized, the after event does not
// fire and the flag stays unset.
TEST_F(App, ThrowingInitializeLeavesAppUninitialized) {
    auto* first = fw::App::Make<Alpha>("first", 1);
    fw::App::Make<Beta>("second", 2);
    bool after = false;
    fw::App::OnAfterAppInitialize.Add([&] { after = true; });
    first->throwOnInit = true;
    EXPECT_THROW(fw::App::Initialize(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"init first"}));
    EXPECT_FALSE(after);
    EXPECT_FALSE(fw::App::IsInitialized());
}

TEST_F(App, PauseAndPhaseEvents) {
    fw::App::OnAppPause.Add([] { Record("pause"); });
    fw::App::OnAppResume.Add([] { Record("resume"); });
    // The two subscribers record different arguments, 0.5 here and 0.25 in the late one, so
    // swapped parameters would show in the journal.
    fw::App::OnFixedUpdate.Add([](float d, float) { Record("fixed " + std::to_string(d)); });
    fw::App::OnLateUpdate.Add([](float, float u) { Record("late " + std::to_string(u)); });
    fw::App::Make<Alpha>("m", 1);
    fw::App::Pause(true);
    fw::App::Pause(false);
    fw::App::FixedUpdate(0.5f, 0.25f);
    fw::App::LateUpdate(0.5f, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "fixed 0.500000", "late 0.250000"}));
}

struct Boot : fw::IBootstrap {
    void Bootstrap() override { fw::App::Make<Alpha>("booted", 3); }
};

class TestLaunch : public fw::Launch {
public:
    // Points at the shell's own member, so the pointer is valid only while the shell lives.
    std::vector<fw::IBootstrap*> GetBootstraps() override { return {&boot}; }
    void OnInitializeComplete() override { Record("launch complete"); }
    Boot boot;
};

// The module is made during bootstrap, yet its init line comes after "after boot": registration
// before initialization only queues it.
TEST_F(App, LaunchShellBootstrapsThenInitializes) {
    fw::App::OnBeforeAppBootstrap.Add([] { Record("before boot"); });
    fw::App::OnAfterAppBootStrap.Add([] { Record("after boot"); });
    TestLaunch launch;
    launch.Initialize();
    launch.OnUpdate(0.1f, 0.1f);
    launch.AppQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"before boot", "after boot", "init booted", "launch complete",
                                                 "update booted", "term booted"}));
}

}  // namespace

// The module made in the bootstrap outlives its shell, so its init line is expected. A "launch
// complete" line would mean the destroyed shell had been called.
TEST_F(App, ShellThatIsGoneIsNotCalledAtInitialize) {
    {
        TestLaunch gone;
        gone.Initialize();
    }
    journal.clear();
    fw::App::Initialize();  // must not reach the destroyed shell
    EXPECT_EQ(journal, (std::vector<std::string>{"init booted"}));
}
