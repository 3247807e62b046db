#pragma once
// The engine entry of the game: turns the engine's start, ticks, pause and quit into the App's
// lifecycle, and starts the launch process once every module is initialized.
#include <vector>

#include "framework/core/IGameModule.h"
#include "platform/engine/GameObject.h"
#include "shell/launch/EngineBootstrap.h"

namespace game {

class EngineLaunch : public engine::Component {
public:
    // Set with the start scene; expected to hold the DefaultBootstrap.
    std::vector<engine::Weak<EngineBootstrap>> bootstraps;

    // The bootstraps still alive, in list order.
    virtual std::vector<fw::IBootstrap*> GetBootstraps();
    virtual void OnInitializeComplete();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Initialize();
};

// The start scene: one kept-alive object "EngineLaunch" with the launcher and its DefaultBootstrap.
// The App starts at the next frame.
EngineLaunch* CreateStartScene();

}  // namespace game
