/*
 * Lets callers name a process by its class: the templates turn the type into an FSMStateType or a
 * simple name and forward it to the virtual overloads.
 */
#pragma once
#include <any>

#include "framework/core/IGameModule.h"
#include "framework/fsm/IFSMState.h"

namespace fw {

class IProcessManager : public IGameModule {
public:
    template <class T>
    void AddProcess() {
        AddProcess(FSMStateType::Of<T>());
    }
    template <class T>
    void RemoveProcess() {
        RemoveProcess(lang::TypeName<T>());
    }
    // The process is made on first use.
    template <class T>
    void ChangeProcess(std::any context = {}) {
        ChangeProcess(FSMStateType::Of<T>(), std::move(context));
    }

    // Member templates cannot be virtual, so implementers override these untyped forms.
    virtual void AddProcess(const FSMStateType& type) = 0;
    virtual void RemoveProcess(std::string_view name) = 0;
    virtual void ChangeProcess(const FSMStateType& type, std::any context) = 0;
};

}  // namespace fw
