#pragma once
// The main states of MainProcess. Every change is explicit: no state has polled transitions.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/FiniteStateMachine.h"
#include "framework/fsm/IFSMState.h"
#include "framework/net/NetResult.h"
#include "platform/engine/Routine.h"

namespace game {

struct UserLoginNetReceiveData;

// Handed to every main state on entry.
struct MainProcessStateContext {
    std::weak_ptr<fw::FiniteStateMachine> machine;
    std::any data;  // never set
};

class BaseMainState : public fw::IFSMState, public std::enable_shared_from_this<BaseMainState> {
public:
    void OnEnter(std::any context) override;
    void OnUpdate(float) override {}
    void OnExit() override;
    std::vector<fw::IFSMTransition*> Transitions() override { return {}; }

protected:
    // Changes the main machine to T with a fresh context; nothing when the machine is gone.
    template <class T>
    void ChangeMainState() {
        ChangeMainState(mainMachine.lock(), fw::FSMStateType::Of<T>());
    }
    static void ChangeMainState(const std::shared_ptr<fw::FiniteStateMachine>& machine,
                                const fw::FSMStateType& type);

    std::weak_ptr<fw::FiniteStateMachine> mainMachine;
};

// Loads the first UI packages, one per frame, and shows the loading scene.
class MainInitState : public BaseMainState {
public:
    // The packages it loads, in their order.
    static inline const std::vector<std::string> kPackages = {"loading", "A_Common", "GameScene"};

    void OnEnter(std::any context) override;

private:
    static engine::Routine Preload(std::weak_ptr<MainInitState> self);
};

// Logs in to the game server, retrying transport failures (and replies without a usable payload
// key) every 5.5 s.
class MainLoginState : public BaseMainState {
public:
    static constexpr float kRetryDelay = 5.5f;

    void OnEnter(std::any context) override;
    void LoginServer();
    void OnLoginCompleted(fw::NetResult<UserLoginNetReceiveData> result);

private:
    // Event 3, once per entry, right after the first login request.
    void SyncServerData();
    // The host's data, once per successful login.
    void SendPLData();
    // The warning, and the login again after 5.5 s.
    void RetryLogin();
    // A login the server refused: the message box, and a new login once the player closes it.
    void ShowLoginError(int error);
};

// Starts the lobby services in a fixed order, then moves on to the lobby.
class MainEnterLobbyState : public BaseMainState {
public:
    void OnEnter(std::any context) override;

private:
    static void ReadForceVideoLevel();
};

// Requests the current level (which opens the in-game window) and starts the automatic interstitials.
class MainLobbyState : public BaseMainState {
public:
    void OnEnter(std::any context) override;
};

// Registered, never entered.
class MainGameState : public BaseMainState {};
class MainSettlementState : public BaseMainState {};

}  // namespace game
