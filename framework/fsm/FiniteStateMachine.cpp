/*
 * Runs one active state at a time, with states stored under the simple name of their type.
 * ChangeState switches on request, while Update polls the active state's transitions and either
 * switches or ticks. Both obtain the target through GetOrCreate, so a state object is reused on
 * later visits until it is removed.
 */
#include "framework/fsm/FiniteStateMachine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace fw {

std::string FiniteStateMachine::RuntimeTypeName(const IFSMState& state) {
    const char* mangled = typeid(state).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Cut the way lang::TypeName cuts: template arguments first, then the namespace.
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    // Must follow the cut at the bracket: ns::Box<other::Item> becomes ns::Box and then Box,
    // whereas cutting at the last colons first would leave Item>.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

FiniteStateMachine::FiniteStateMachine(const std::vector<std::shared_ptr<IFSMState>>& states) {
    for (const auto& state : states) {
        if (!state) continue;
        std::string name = RuntimeTypeName(*state);
        if (!stateDic.emplace(name, state).second) {
            throw std::invalid_argument("FiniteStateMachine: two states named " + name);
        }
    }
}

void FiniteStateMachine::AddState(std::shared_ptr<IFSMState> state) {
    if (!state) return;
    stateDic.try_emplace(RuntimeTypeName(*state), std::move(state));
}

bool FiniteStateMachine::HasState(std::string_view name) const {
    return stateDic.find(name) != stateDic.end();
}

void FiniteStateMachine::RemoveState(std::string_view name) {
    if (auto it = stateDic.find(name); it != stateDic.end()) stateDic.erase(it);
}

std::shared_ptr<IFSMState> FiniteStateMachine::GetOrCreate(const FSMStateType& type) {
    if (auto it = stateDic.find(type.name); it != stateDic.end()) return it->second;
    if (!type.create)
        throw std::invalid_argument("FiniteStateMachine: no way to make state " + std::string(type.name));
    std::shared_ptr<IFSMState> state = type.create();
    stateDic.emplace(std::string(type.name), state);
    return state;
}

void FiniteStateMachine::ChangeState(const FSMStateType& type, std::any context) {
    // The local copy keeps the state alive even if its OnExit clears the machine. Changing to the
    // type that is already active exits and re-enters the same object.
    if (auto leaving = activeState) leaving->OnExit();
    std::shared_ptr<IFSMState> next = GetOrCreate(type);
    activeState = next;
    next->OnEnter(std::move(context));
}

void FiniteStateMachine::Update(float deltaTime) {
    if (pause || !activeState) return;
    // Also keeps the transitions usable after activeState is replaced below, as the state owns
    // them.
    std::shared_ptr<IFSMState> current = activeState;
    for (IFSMTransition* transition : current->Transitions()) {
        if (!transition || !transition->IsValid()) continue;
        transition->OnTransition();
        current->OnExit();
        std::shared_ptr<IFSMState> next = GetOrCreate(transition->GetNextState());
        activeState = next;
        next->OnEnter(transition->GetNextStateData());
        // The first valid transition wins, and neither state gets OnUpdate on the tick that
        // switches.
        return;
    }
    current->OnUpdate(deltaTime);
}

void FiniteStateMachine::Clear() {
    stateDic.clear();
    activeState.reset();
}

}  // namespace fw
