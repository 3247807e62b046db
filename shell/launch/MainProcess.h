#pragma once
// The main process: runs the main states from the preload through the login to the lobby, and holds
// the start gate that the lobby entry waits behind.
#include <any>
#include <memory>
#include <string>

#include "framework/fsm/FiniteStateMachine.h"
#include "framework/fsm/ProcessBase.h"

namespace game {

class MainProcess : public fw::ProcessBase {
public:
    void OnEnter(std::any context) override;
    void OnUpdate(float deltaTime) override;
    void OnExit() override;

    // The start gate: counts every delivery of events 2, 3, 801 and 807 (and the configuration already
    // present at entry). It opens at the fourth count, but never before the game-server login has
    // succeeded: the lobby needs the session and the payload key.
    void OnPrepareCompleted(const std::any& sender, const std::any& args);

    int GamePrepareCompletedCount() const { return gamePrepareCompletedCount; }
    fw::FiniteStateMachine* MainMachine() const { return mainMachine.get(); }

private:
    // Event 2: the login has succeeded; counted like the other signals.
    void OnLoginServerSuccess(const std::any& sender, const std::any& args);
    void Unsubscribe();

    std::shared_ptr<fw::FiniteStateMachine> mainMachine;
    int gamePrepareCompletedCount = 0;
    bool loginSucceeded = false;
    bool gateOpened = false;
};

// The running main process, or nullptr before it.
MainProcess* RunningMainProcess();
// The simple name of the main process's current state ("MainLobbyState" in the lobby); empty before
// the main process.
std::string CurrentMainState();

}  // namespace game
