#pragma once
// Runs the game's top-level processes on one state machine, ticking after the event module.
#include <memory>
#include <string>

#include "framework/fsm/FiniteStateMachine.h"
#include "framework/fsm/IProcessManager.h"

namespace fw {

class ProcessManager final : public IProcessManager {
public:
    std::string Name() const override { return "ProcessManager"; }
    int Priority() const override { return 8; }
    void Initialize() override;
    void Update(float deltaTime) override;
    // Drops the machine; the running process gets no OnExit.
    void Terminate() override;

    using IProcessManager::AddProcess;
    using IProcessManager::ChangeProcess;
    using IProcessManager::RemoveProcess;
    void AddProcess(const FSMStateType& type) override;
    void RemoveProcess(std::string_view name) override;
    void ChangeProcess(const FSMStateType& type, std::any context) override;

    FiniteStateMachine* Machine() const { return processMachine.get(); }

private:
    bool Ready(std::string_view operation) const;

    std::unique_ptr<FiniteStateMachine> processMachine;
};

}  // namespace fw
