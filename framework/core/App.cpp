/*
 * Keeps the registered modules in priority order and drives them through their life, raising
 * events around the phases. Initialize and Update walk the list forwards, Terminate backwards. One
 * shared State holds it all, and its quickModules caches list positions, so code that reorders or
 * shortens the list must clear that cache. Nothing here locks, so callers must not use it from
 * several threads at once.
 */
#include "framework/core/App.h"

#include <algorithm>

namespace fw {

lang::Event<> App::OnBeforeAppBootstrap;
lang::Event<> App::OnAfterAppBootStrap;
lang::Event<> App::OnBeforeAppInitialize;
lang::Event<> App::OnAfterAppInitialize;
lang::Event<> App::OnAppInitializeCompleted;
lang::Event<float, float> App::OnUpdate;
lang::Event<float, float> App::OnFixedUpdate;
lang::Event<float, float> App::OnLateUpdate;
lang::Event<> App::OnAppPause;
lang::Event<> App::OnAppResume;
lang::Event<> App::OnBeforeAppTerminate;
lang::Event<> App::OnAfterAppTerminate;

// Built on first use, so a module registered during static initialization already finds a working
// list.
App::State& App::state() {
    static State s;
    return s;
}

bool App::Contains(const IGameModule* module) {
    for (auto& m : state().modules)
        if (m.get() == module) return true;
    return false;
}

int App::ModulePriorityComparison(const IGameModule& left, const IGameModule& right) {
    if (left.Priority() > right.Priority()) return 1;
    if (left.Priority() < right.Priority()) return -1;
    return 0;
}

void App::Sort() {
    auto& s = state();
    // Lower numbers come first: priority 3 runs before 7. std::sort is not stable, so modules of
    // equal priority have no guaranteed order.
    std::sort(s.modules.begin(), s.modules.end(),
              [](const auto& a, const auto& b) { return ModulePriorityComparison(*a, *b) < 0; });
    s.quickModules.clear();
}

void App::RegisterModule(IGameModule* gameModule) {
    if (!gameModule || Contains(gameModule)) return;
    RegisterModule(std::unique_ptr<IGameModule>(gameModule));
}

void App::RegisterModule(std::unique_ptr<IGameModule> gameModule) {
    // Released rather than destroyed: the list already owns this object, and letting gameModule
    // delete it would leave a dangling entry.
    if (!gameModule || Contains(gameModule.get())) {
        (void)gameModule.release();  // already owned by the list (or null)
        return;
    }
    auto& s = state();
    IGameModule* module = gameModule.get();
    s.modules.push_back(std::move(gameModule));
    Sort();
    if (s.initialized) module->Initialize();
}

// Sorts once at the end, so after startup the modules initialize in the order given, not by
// priority. With priorities 7 and 3, the 7 initializes first, yet the list ends as 3, 7.
void App::RegisterModules(std::vector<std::unique_ptr<IGameModule>> modules) {
    auto& s = state();
    for (auto& m : modules) {
        if (!m || Contains(m.get())) {
            (void)m.release();
            continue;
        }
        IGameModule* module = m.get();
        s.modules.push_back(std::move(m));
        s.quickModules.clear();
        if (s.initialized) module->Initialize();
    }
    Sort();
}

std::unique_ptr<IGameModule> App::UnRegisterModule(IGameModule* module) {
    auto& s = state();
    auto it = std::find_if(s.modules.begin(), s.modules.end(), [&](auto& m) { return m.get() == module; });
    if (!module || it == s.modules.end()) return nullptr;
    // Taken off the list before Terminate runs, so the module can no longer be found through
    // Module while it shuts down.
    std::unique_ptr<IGameModule> owned = std::move(*it);
    s.modules.erase(it);
    s.quickModules.clear();
    owned->Terminate();
    return owned;
}

std::vector<IGameModule*> App::GameModules() {
    std::vector<IGameModule*> list;
    for (auto& m : state().modules) list.push_back(m.get());
    return list;
}

void App::Bootstrap(const std::vector<IBootstrap*>& bootstraps) {
    OnBeforeAppBootstrap.Invoke();
    for (IBootstrap* b : bootstraps)
        if (b) b->Bootstrap();
    OnAfterAppBootStrap.Invoke();
}

void App::Initialize() {
    OnBeforeAppInitialize.Invoke();
    auto& s = state();
    // The length is re-read each step: a module may register another while it initializes.
    for (std::size_t i = 0; i < s.modules.size(); ++i) s.modules[i]->Initialize();
    OnAfterAppInitialize.Invoke();
    OnAppInitializeCompleted.Invoke();
    s.initialized = true;
}

void App::Update(float deltaTime, float unscaleDeltaTime) {
    auto& s = state();
    // Walks by index because a module may register or unregister others during its Update, which
    // would invalidate iterators. Modules get only deltaTime; event handlers get both values.
    for (std::size_t i = 0; i < s.modules.size(); ++i) s.modules[i]->Update(deltaTime);
    OnUpdate.Invoke(deltaTime, unscaleDeltaTime);
}

void App::FixedUpdate(float deltaTime, float unscaleDeltaTime) { OnFixedUpdate.Invoke(deltaTime, unscaleDeltaTime); }

void App::LateUpdate(float deltaTime, float unscaleDeltaTime) { OnLateUpdate.Invoke(deltaTime, unscaleDeltaTime); }

void App::Pause(bool pause) {
    if (pause)
        OnAppPause.Invoke();
    else
        OnAppResume.Invoke();
}

void App::Terminate() {
    OnBeforeAppTerminate.Invoke();
    auto& s = state();
    for (std::size_t i = s.modules.size(); i-- > 0;) {
        // A module's Terminate may unregister others and shrink the list, so positions that no
        // longer exist are skipped.
        if (i < s.modules.size()) s.modules[i]->Terminate();
    }
    for (auto& m : s.modules) s.retired.push_back(std::move(m));
    s.modules.clear();
    s.quickModules.clear();
    OnAfterAppTerminate.Invoke();
}

void App::Reset() {
    auto& s = state();
    for (auto& m : s.modules) s.retired.push_back(std::move(m));
    s.modules.clear();
    s.quickModules.clear();
    s.initialized = false;
    // An event added to App must join one of these two lists, split by handler signature, or its
    // handlers survive a Reset.
    for (lang::Event<>* e :
         {&OnBeforeAppBootstrap, &OnAfterAppBootStrap, &OnBeforeAppInitialize, &OnAfterAppInitialize,
          &OnAppInitializeCompleted, &OnAppPause, &OnAppResume, &OnBeforeAppTerminate, &OnAfterAppTerminate})
        e->Clear();
    for (lang::Event<float, float>* e : {&OnUpdate, &OnFixedUpdate, &OnLateUpdate}) e->Clear();
}

}  // namespace fw
