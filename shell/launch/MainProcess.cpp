/*
 * Runs a state machine of its own inside the process machine and decides when the login phase
 * gives way to the lobby. OnUpdate ticks the states, which mostly move on by themselves; the step
 * into the lobby entry is made here, once enough start-up events have been counted. The
 * subscriptions behind that count last until the gate opens or the process is left.
 */
#include "shell/launch/MainProcess.h"

#include <string>

#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "framework/fsm/ProcessManager.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "shell/launch/MainStates.h"

namespace game {

namespace {

constexpr int kGateSignals = 4;

// The pointer form of any_cast gives null for an empty or differently typed argument instead of
// throwing, so signals without a text can be logged too.
std::string ArgText(const std::any& args) {
    if (const auto* text = std::any_cast<std::string>(&args)) return *text;
    return {};
}

}  // namespace

void MainProcess::OnEnter(std::any) {
    mainMachine = std::make_shared<fw::FiniteStateMachine>();
    mainMachine->AddState(std::make_shared<MainInitState>());
    mainMachine->AddState(std::make_shared<MainLoginState>());
    mainMachine->AddState(std::make_shared<MainEnterLobbyState>());
    mainMachine->AddState(std::make_shared<MainLobbyState>());
    mainMachine->AddState(std::make_shared<MainGameState>());
    mainMachine->AddState(std::make_shared<MainSettlementState>());
    mainMachine->ChangeState<MainInitState>(MainProcessStateContext{mainMachine, {}});

    // Subscribing after the first state has started misses none of the login state's events: the
    // preload yields three times before it enters that state.
    if (auto* events = fw::App::Module<fw::IEventManager>()) {
        events->Subscribe(fw::LoginServerSuccess,
                          fw::EventDelegate2(this, &MainProcess::OnLoginServerSuccess));
        events->Subscribe(fw::ServerDataSyncCompleted,
                          fw::EventDelegate2(this, &MainProcess::OnPrepareCompleted));
        events->Subscribe(fw::PL_VKSCONFIG_SUCCESS,
                          fw::EventDelegate2(this, &MainProcess::OnPrepareCompleted));
        events->Subscribe(fw::PL_LAUNCH_SPLASHAD_OVER,
                          fw::EventDelegate2(this, &MainProcess::OnPrepareCompleted));
    }
    // Stands for the 801 that came before the subscription.
    if (PL::PLConfig()->ConfigJObject()) OnPrepareCompleted({}, {});
}

void MainProcess::OnUpdate(float deltaTime) {
    if (mainMachine) mainMachine->Update(deltaTime);
}

void MainProcess::OnExit() {
    mainMachine.reset();
    Unsubscribe();
}

void MainProcess::OnLoginServerSuccess(const std::any& sender, const std::any& args) {
    // Set before counting, so that the login's own signal can open the gate. If the configuration,
    // a repeated 801, the sync and the splash ad come first, the count is 4 and the gate stays
    // shut; the login then makes it 5 and opens it.
    loginSucceeded = true;
    OnPrepareCompleted(sender, args);
}

void MainProcess::OnPrepareCompleted(const std::any&, const std::any& args) {
    if (gateOpened) return;
    ++gamePrepareCompletedCount;
    fw::LogUtil::Log("MainProcess::OnPrepareCompleted-> " + std::to_string(gamePrepareCompletedCount) +
                     " param: " + ArgText(args));
    if (gamePrepareCompletedCount < kGateSignals) return;
    // Repeated signals (801 twice on the no-ad channel) can make the count before the login has
    // succeeded; the gate then opens at the login's event 2.
    if (!loginSucceeded) return;
    // Set before the state change, so a signal that still arrives cannot enter the lobby a second
    // time.
    gateOpened = true;
    Unsubscribe();
    if (mainMachine) mainMachine->ChangeState<MainEnterLobbyState>(MainProcessStateContext{mainMachine, {}});
}

// Runs when the gate opens and again on exit. The delegates are rebuilt from the same object and
// methods as in OnEnter, so a subscription added there needs its counterpart here.
void MainProcess::Unsubscribe() {
    auto* events = fw::App::Module<fw::IEventManager>();
    if (!events) return;
    events->Unsubscribe(fw::LoginServerSuccess, fw::EventDelegate2(this, &MainProcess::OnLoginServerSuccess));
    events->Unsubscribe(fw::ServerDataSyncCompleted,
                        fw::EventDelegate2(this, &MainProcess::OnPrepareCompleted));
    events->Unsubscribe(fw::PL_VKSCONFIG_SUCCESS, fw::EventDelegate2(this, &MainProcess::OnPrepareCompleted));
    events->Unsubscribe(fw::PL_LAUNCH_SPLASHAD_OVER,
                        fw::EventDelegate2(this, &MainProcess::OnPrepareCompleted));
}

MainProcess* RunningMainProcess() {
    auto* processes = dynamic_cast<fw::ProcessManager*>(fw::App::Module<fw::IProcessManager>());
    if (!processes || !processes->Machine()) return nullptr;
    // The cast gives null while another process, such as LaunchProcess, is the active one.
    return dynamic_cast<MainProcess*>(processes->Machine()->ActiveState());
}

std::string CurrentMainState() {
    MainProcess* main = RunningMainProcess();
    if (!main || !main->MainMachine() || !main->MainMachine()->ActiveState()) return {};
    return fw::FiniteStateMachine::RuntimeTypeName(*main->MainMachine()->ActiveState());
}

}  // namespace game
