#pragma once
// A state machine whose states are keyed by their type's simple name and made on first use.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/IFSMState.h"

namespace fw {

class FiniteStateMachine {
public:
    FiniteStateMachine() = default;
    // Two states of one simple name throw std::invalid_argument.
    explicit FiniteStateMachine(const std::vector<std::shared_ptr<IFSMState>>& states);
    virtual ~FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

    // Keeps the state already listed under the same name.
    void AddState(std::shared_ptr<IFSMState> state);

    template <class T>
    bool HasState() const {
        return HasState(lang::TypeName<T>());
    }
    bool HasState(std::string_view name) const;

    // An active state stays active (and alive) until the next change.
    template <class T>
    void RemoveState() {
        RemoveState(lang::TypeName<T>());
    }
    void RemoveState(std::string_view name);

    template <class T>
    void ChangeState(std::any context = {}) {
        ChangeState(FSMStateType::Of<T>(), std::move(context));
    }
    void ChangeState(const FSMStateType& type, std::any context = {});

    void Update(float deltaTime);
    // Stops ticking; the active state is not exited.
    void Stop() { pause = true; }
    void Resume() { pause = false; }
    // Forgets every state and the active one, without OnExit.
    virtual void Dispose() { Clear(); }

    IFSMState* ActiveState() const { return activeState.get(); }

    // The simple name of an object's dynamic type, the same text lang::TypeName gives for its class.
    static std::string RuntimeTypeName(const IFSMState& state);

private:
    void Clear();
    std::shared_ptr<IFSMState> GetOrCreate(const FSMStateType& type);

    std::map<std::string, std::shared_ptr<IFSMState>, std::less<>> stateDic;
    // Shared, so a state removed or cleared while it runs stays alive until its call returns.
    std::shared_ptr<IFSMState> activeState;
    bool pause = false;
};

}  // namespace fw
