#pragma once
// Ready-made callers of App for a host that turns its own lifecycle into these calls.
#include <vector>

#include "framework/core/App.h"

namespace fw {

// Shared start-up of the launcher shells: hook the completion, bootstrap, initialize.
template <class Self>
void RunLaunchInitialize(Self* self, std::vector<IBootstrap*> bootstraps) {
    App::OnAppInitializeCompleted.Add(lang::Action(self, &Self::OnInitializeComplete));
    App::Bootstrap(bootstraps);
    App::Initialize();
}

class AbstractLaunch {
public:
    virtual ~AbstractLaunch() = default;
    virtual std::vector<IBootstrap*> GetBootstraps() = 0;
    virtual void OnInitializeComplete() {}

protected:
    void Initialize() { RunLaunchInitialize(this, GetBootstraps()); }
    void OnUpdate(float deltaTime, float unscaledDeltaTime) { App::Update(deltaTime, unscaledDeltaTime); }
    void OnFixedUpdate(float deltaTime, float unscaledDeltaTime) { App::FixedUpdate(deltaTime, unscaledDeltaTime); }
    void OnLateUpdate(float deltaTime, float unscaledDeltaTime) { App::LateUpdate(deltaTime, unscaledDeltaTime); }
    void AppPause(bool pause) { App::Pause(pause); }
    void AppQuit() { App::Terminate(); }
};

class Launch {
public:
    virtual ~Launch() = default;
    virtual std::vector<IBootstrap*> GetBootstraps() { return {}; }
    virtual void OnInitializeComplete() {}
    virtual void AppQuit() { App::Terminate(); }

    void Initialize() { RunLaunchInitialize(this, GetBootstraps()); }
    void OnUpdate(float deltaTime, float unscaledDeltaTime) { App::Update(deltaTime, unscaledDeltaTime); }
    void OnFixedUpdate(float deltaTime, float unscaledDeltaTime) { App::FixedUpdate(deltaTime, unscaledDeltaTime); }
    void OnLateUpdate(float deltaTime, float unscaledDeltaTime) { App::LateUpdate(deltaTime, unscaledDeltaTime); }
};

}  // namespace fw
