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

// A shell that goes away takes its completion handler with it, so App never calls a dead object.
template <class Self>
void ForgetLaunch(Self* self) {
    App::OnAppInitializeCompleted.Remove(lang::Action(self, &Self::OnInitializeComplete));
}

class AbstractLaunch {
public:
    virtual ~AbstractLaunch() { ForgetLaunch(this); }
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
    virtual ~Launch() { ForgetLaunch(this); }
    virtual std::vector<IBootstrap*> GetBootstraps() { return {}; }
    virtual void OnInitializeComplete() {}
    virtual void AppQuit() { App::Terminate(); }

    void Initialize() { RunLaunchInitialize(this, GetBootstraps()); }
    void OnUpdate(float deltaTime, float unscaledDeltaTime) { App::Update(deltaTime, unscaledDeltaTime); }
    void OnFixedUpdate(float deltaTime, float unscaledDeltaTime) { App::FixedUpdate(deltaTime, unscaledDeltaTime); }
    void OnLateUpdate(float deltaTime, float unscaledDeltaTime) { App::LateUpdate(deltaTime, unscaledDeltaTime); }
};

}  // namespace fw

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace fw {

// The same caller of App as an engine component: the engine's frame, physics and late ticks, pause
// and quit moments become App's calls.
class NodeAbstractLaunch : public engine::Component {
public:
    virtual std::vector<IBootstrap*> GetBootstraps() = 0;
    virtual void OnInitializeComplete() {}

protected:
    void Initialize() { RunLaunchInitialize(this, GetBootstraps()); }
    void OnUpdate(float deltaTime, float unscaledDeltaTime) { App::Update(deltaTime, unscaledDeltaTime); }
    void OnFixedUpdate(float deltaTime, float unscaledDeltaTime) { App::FixedUpdate(deltaTime, unscaledDeltaTime); }
    void OnLateUpdate(float deltaTime, float unscaledDeltaTime) { App::LateUpdate(deltaTime, unscaledDeltaTime); }
    void AppPause(bool pause) { App::Pause(pause); }
    void AppQuit() { App::Terminate(); }

    void Start() override { Initialize(); }
    void Update() override { OnUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
    void FixedUpdate() override { OnFixedUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
    void LateUpdate() override { OnLateUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
    void OnApplicationPause(bool paused) override { AppPause(paused); }
    void OnApplicationQuit() override { AppQuit(); }
    void OnDestroy() override { ForgetLaunch(this); }
};

}  // namespace fw
