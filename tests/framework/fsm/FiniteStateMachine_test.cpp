/*
 * Checks the state machine and the process module built on it by letting the states log their own
 * calls. Each probe state appends its type name, object number and call to one shared journal, so
 * a single comparison shows both the order of calls and whether an object was reused or newly
 * made. The fixture empties the journal and resets the counters before each test, which the
 * numbers in the expected texts depend on. The process tests run without the fixture and use a
 * state type of their own.
 */
#include "framework/fsm/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/fsm/ProcessBase.h"
#include "framework/fsm/ProcessManager.h"
#include "platform/engine/Debug.h"

namespace {

std::vector<std::string> journal;

// Records every call with its own name, so a journal shows order and object identity.
template <class Self>
class Probe : public fw::ProcessBase {
public:
    // Numbering starts at 1, so the first StateA logs as "StateA1" and a second object as
    // "StateA2".
    Probe() : id(++made) {}
    void OnEnter(std::any context) override {
        std::string text;
        // The cast gives null when the context is empty or not a std::string, and the entry then
        // has no suffix; with "ctx" it reads "StateA1.enter:ctx".
        if (auto* s = std::any_cast<std::string>(&context)) text = ":" + *s;
        journal.push_back(Tag() + ".enter" + text);
    }
    void OnUpdate(float) override { journal.push_back(Tag() + ".update"); }
    void OnExit() override { journal.push_back(Tag() + ".exit"); }
    std::string Tag() const { return std::string(lang::TypeName<Self>()) + std::to_string(id); }
    // Each Self makes its own Probe class and so its own counter; StateA and other::StateA are
    // counted apart although they share a simple name.
    static inline int made = 0;
    int id;
};

class StateA : public Probe<StateA> {};
class StateB : public Probe<StateB> {};

// Stays closed until a test sets valid. Its state data arrives as the context of the next state's
// OnEnter, which is where "StateB1.enter:via" comes from.
class ToB : public fw::IFSMTransition {
public:
    bool valid = false;
    bool IsValid() override { return valid; }
    fw::FSMStateType GetNextState() override { return fw::FSMStateType::Of<StateB>(); }
    std::any GetNextStateData() override { return std::string("via"); }
    void OnTransition() override { journal.push_back("transition"); }
};

class Polled : public Probe<Polled> {
public:
    ToB toB;
    // Hands out a pointer to a member, so it is good only as long as this state object lives.
    std::vector<fw::IFSMTransition*> Transitions() override { return {&toB}; }
};

namespace other {
class StateA : public Probe<other::StateA> {};
}  // namespace other

class FiniteStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        StateA::made = StateB::made = Polled::made = 0;
    }
    fw::FiniteStateMachine fsm;
};

TEST_F(FiniteStateMachineTest, ChangeExitsThenEntersAndReusesStates) {
    fsm.ChangeState<StateA>(std::string("ctx"));
    fsm.ChangeState<StateB>();
    fsm.ChangeState<StateA>();
    // Changing to the state that is already active is not skipped: it exits and enters again on
    // the same object, so the number stays 1.
    fsm.ChangeState<StateA>();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"StateA1.enter:ctx", "StateA1.exit", "StateB1.enter", "StateB1.exit",
                                        "StateA1.enter", "StateA1.exit", "StateA1.enter"}));
    EXPECT_TRUE(fsm.HasState<StateA>());
    EXPECT_TRUE(fsm.HasState<StateB>());
}

TEST_F(FiniteStateMachineTest, StopAndResumeGateUpdates) {
    fsm.Update(0.1f);  // nothing active: nothing happens
    fsm.ChangeState<StateA>();
    fsm.Update(0.1f);
    fsm.Stop();
    // Ignored while stopped, which is why three updates after entering leave only two ".update"
    // entries.
    fsm.Update(0.1f);
    fsm.Resume();
    fsm.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"StateA1.enter", "StateA1.update", "StateA1.update"}));
}

TEST_F(FiniteStateMachineTest, ValidTransitionReplacesTheTickAndCarriesItsData) {
    fsm.ChangeState<Polled>();
    fsm.Update(0.1f);
    static_cast<Polled*>(fsm.ActiveState())->toB.valid = true;
    // The open transition takes up this whole update: the journal gets the transition, the exit
    // and the enter, but no ".update" from either state. StateB1 first ticks in the update after
    // it.
    fsm.Update(0.1f);
    fsm.Update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Polled1.enter", "Polled1.update", "transition",
                                                 "Polled1.exit", "StateB1.enter:via", "StateB1.update"}));
}

TEST_F(FiniteStateMachineTest, StatesAreKeyedBySimpleName) {
    auto first = std::make_shared<StateA>();
    fsm.AddState(first);
    // A second state of the same name is ignored and the first object stays listed. The
    // constructor is stricter: given two states of one name, it throws.
    fsm.AddState(std::make_shared<StateA>());
    fsm.ChangeState<StateA>();
    EXPECT_EQ(fsm.ActiveState(), first.get());
    // Same simple name in another namespace: the listed object is used, none is made.
    fsm.ChangeState<other::StateA>();
    EXPECT_EQ(fsm.ActiveState(), first.get());
    EXPECT_EQ(other::StateA::made, 0);

    EXPECT_THROW(fw::FiniteStateMachine({std::make_shared<StateB>(), std::make_shared<StateB>()}),
                 std::invalid_argument);
}

TEST_F(FiniteStateMachineTest, RemovedActiveStateStaysActiveAndDisposeSkipsExit) {
    fsm.ChangeState<StateA>();
    // Removal only takes the state off the list. The object stays active, still ticks and still
    // gets its exit at the next change, which has to make StateA2 because the list holds none.
    fsm.RemoveState<StateA>();
    EXPECT_FALSE(fsm.HasState<StateA>());
    fsm.Update(0.1f);
    fsm.ChangeState<StateA>();  // a new object now
    // Drops the active state without calling its exit, so the journal ends at "StateA2.enter" and
    // the update below adds nothing.
    fsm.Dispose();
    fsm.Update(0.1f);
    EXPECT_EQ(fsm.ActiveState(), nullptr);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"StateA1.enter", "StateA1.update", "StateA1.exit", "StateA2.enter"}));
}

// The fixture does not reset this type's counter, so the check for exactly one object relies on no
// earlier code having made one.
class LaunchStep : public Probe<LaunchStep> {};

TEST(ProcessManager, RunsProcessesAsAModuleAndTerminatesWithoutExit) {
    journal.clear();
    auto* manager = fw::App::Make<fw::ProcessManager>();
    EXPECT_EQ(manager->Name(), "ProcessManager");
    EXPECT_EQ(manager->Priority(), 8);
    fw::App::Initialize();
    ASSERT_EQ(fw::App::Module<fw::IProcessManager>(), manager);
    manager->AddProcess<LaunchStep>();
    // Adding the same process type again makes no second object, as the count at the end confirms.
    manager->AddProcess<LaunchStep>();
    fw::App::Module<fw::IProcessManager>()->ChangeProcess<LaunchStep>(std::string("go"));
    fw::App::Update(0.1f, 0.1f);
    // Terminating before the journal is compared lets the comparison show that shutdown writes no
    // ".exit".
    fw::App::Terminate();
    EXPECT_EQ(journal, (std::vector<std::string>{"LaunchStep1.enter:go", "LaunchStep1.update"}));
    EXPECT_EQ(LaunchStep::made, 1);
}

TEST(ProcessManager, UseOutsideItsLifetimeIsLoggedNotACrash) {
    engine::LogCapture log;
    fw::ProcessManager manager;
    // The manager was never initialized, so this must end in a logged error, and the update after
    // it must do nothing.
    manager.ChangeProcess<LaunchStep>();
    manager.Update(0.1f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ProcessManager::ChangeProcess->"));
}

}  // namespace
