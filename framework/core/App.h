#pragma once
// The static application kernel: the registered modules, sorted by priority, and the lifecycle
// events. App catches nothing: what a module or handler throws leaves the current pass at once.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/IGameModule.h"
#include "lang/Event.h"
#include "lang/TypeName.h"

namespace fw {

class App {
public:
    // App takes ownership of a module it lists. Null and an already listed module are ignored.
    static void RegisterModule(IGameModule* gameModule);
    static void RegisterModule(std::unique_ptr<IGameModule> gameModule);
    static void RegisterModules(std::vector<std::unique_ptr<IGameModule>> modules);

    template <class T, class... Args>
    static T* Make(Args&&... args) {
        T* module = new T(std::forward<Args>(args)...);
        RegisterModule(module);
        return module;
    }

    // Removes and terminates the module; the caller gets it back (or nothing when it was not listed).
    static std::unique_ptr<IGameModule> UnRegisterModule(IGameModule* module);
    template <class T>
    static std::unique_ptr<IGameModule> UnRegisterModule() {
        return UnRegisterModule(dynamic_cast<IGameModule*>(Module<T>()));
    }

    // The first module in list order that is a T, or nullptr. Cached by T's simple name.
    template <class T>
    static T* Module() {
        const std::string_view name = lang::TypeName<T>();
        auto& s = state();
        if (auto it = s.quickModules.find(name); it != s.quickModules.end()) {
            return dynamic_cast<T*>(s.modules[it->second].get());
        }
        for (std::size_t i = 0; i < s.modules.size(); ++i) {
            if (auto* found = dynamic_cast<T*>(s.modules[i].get())) {
                s.quickModules.emplace(name, i);
                return found;
            }
        }
        return nullptr;
    }

    static void Bootstrap(const std::vector<IBootstrap*>& bootstraps);
    static void Initialize();
    static void Update(float deltaTime, float unscaleDeltaTime);
    static void FixedUpdate(float deltaTime, float unscaleDeltaTime);
    static void LateUpdate(float deltaTime, float unscaleDeltaTime);
    static void Pause(bool pause);
    static void Terminate();

    // Back to the state of a fresh process: no modules, no handlers, not initialized. Nothing is
    // terminated; the modules stay alive until the process ends, as terminated ones do. For tests that
    // run many cases in one process.
    static void Reset();

    static bool IsInitialized() { return state().initialized; }
    static std::vector<IGameModule*> GameModules();

    static lang::Event<> OnBeforeAppBootstrap;
    static lang::Event<> OnAfterAppBootStrap;
    static lang::Event<> OnBeforeAppInitialize;
    static lang::Event<> OnAfterAppInitialize;
    static lang::Event<> OnAppInitializeCompleted;
    static lang::Event<float, float> OnUpdate;
    static lang::Event<float, float> OnFixedUpdate;
    static lang::Event<float, float> OnLateUpdate;
    static lang::Event<> OnAppPause;
    static lang::Event<> OnAppResume;
    static lang::Event<> OnBeforeAppTerminate;
    static lang::Event<> OnAfterAppTerminate;

private:
    struct State {
        std::vector<std::unique_ptr<IGameModule>> modules;
        std::map<std::string_view, std::size_t, std::less<>> quickModules;
        // Terminated modules stay alive until the process ends, so a late callback never
        // reaches freed memory.
        std::vector<std::unique_ptr<IGameModule>> retired;
        bool initialized = false;
    };
    static State& state();
    static bool Contains(const IGameModule* module);
    static void Sort();
    static int ModulePriorityComparison(const IGameModule& left, const IGameModule& right);
};

}  // namespace fw
