#pragma once
// States of a FiniteStateMachine and their optional polled transitions.
#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "lang/TypeName.h"

namespace fw {

class IFSMState;

// A state type as a value: its simple name (the machine's key) and how to make one.
struct FSMStateType {
    std::string_view name;
    std::shared_ptr<IFSMState> (*create)() = nullptr;

    template <class T>
    static FSMStateType Of() {
        return {lang::TypeName<T>(), []() -> std::shared_ptr<IFSMState> { return std::make_shared<T>(); }};
    }
};

class IFSMTransition {
public:
    virtual ~IFSMTransition() = default;
    virtual bool IsValid() = 0;
    virtual FSMStateType GetNextState() = 0;
    virtual std::any GetNextStateData() = 0;
    virtual void OnTransition() = 0;
};

class IFSMState {
public:
    virtual ~IFSMState() = default;
    virtual void OnEnter(std::any context) = 0;
    virtual void OnUpdate(float deltaTime) = 0;
    virtual void OnExit() = 0;
    // Tested in order on every tick; empty for none. The state owns them.
    virtual std::vector<IFSMTransition*> Transitions() = 0;
};

}  // namespace fw
