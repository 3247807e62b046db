/*
 * Forwards registration, switching and ticking of processes to one state machine, which lives from
 * Initialize to Terminate. Outside that span the add, remove and change calls log an error and do
 * nothing, while Update and Terminate return silently.
 */
#include "framework/fsm/ProcessManager.h"

#include "framework/core/LogUtil.h"

namespace fw {

void ProcessManager::Initialize() { processMachine = std::make_unique<FiniteStateMachine>(); }

void ProcessManager::Update(float deltaTime) {
    if (processMachine) processMachine->Update(deltaTime);
}

void ProcessManager::Terminate() {
    if (!processMachine) return;
    processMachine->Dispose();
    processMachine.reset();
}

bool ProcessManager::Ready(std::string_view operation) const {
    if (processMachine) return true;
    // The machine exists only between Initialize and Terminate.
    LogUtil::LogError("ProcessManager::" + std::string(operation) + "->ProcessManager未初始化");
    return false;
}

void ProcessManager::AddProcess(const FSMStateType& type) {
    if (!Ready("AddProcess")) return;
    // A name that is already registered keeps its first state: create() is not even called, so no
    // second state object is made.
    if (!processMachine->HasState(type.name)) processMachine->AddState(type.create());
}

void ProcessManager::RemoveProcess(std::string_view name) {
    if (!Ready("RemoveProcess")) return;
    processMachine->RemoveState(name);
}

void ProcessManager::ChangeProcess(const FSMStateType& type, std::any context) {
    if (!Ready("ChangeProcess")) return;
    processMachine->ChangeState(type, std::move(context));
}

}  // namespace fw
