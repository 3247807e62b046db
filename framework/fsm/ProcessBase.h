#pragma once
// Base of the game's top-level processes and of the states that run inside them.
#include "framework/fsm/IFSMState.h"

namespace fw {

class ProcessBase : public IFSMState {
public:
    void OnEnter(std::any context) override = 0;
    void OnUpdate(float deltaTime) override = 0;
    void OnExit() override = 0;
    std::vector<IFSMTransition*> Transitions() override { return {}; }
};

}  // namespace fw
