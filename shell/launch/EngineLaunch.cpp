#include "shell/launch/EngineLaunch.h"

#include "framework/asset/BaseAssetManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/App.h"
#include "framework/data/AESEncryptor.h"
#include "framework/data/AppSetting.h"
#include "framework/fsm/IProcessManager.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpClient.h"
#include "sdk/crypto/RSACrypto.h"
#include "shell/launch/DefaultBootstrap.h"
#include "shell/launch/LaunchProcess.h"
#include "shell/launch/MainStates.h"
#include "shell/ui/PaneManager.h"

namespace game {

std::vector<fw::IBootstrap*> EngineLaunch::GetBootstraps() {
    std::vector<fw::IBootstrap*> list;
    for (const auto& bootstrap : bootstraps)
        if (EngineBootstrap* live = bootstrap.Get()) list.push_back(live);
    return list;
}

void EngineLaunch::OnInitializeComplete() {
    if (auto* processes = fw::App::Module<fw::IProcessManager>()) processes->ChangeProcess<LaunchProcess>();
}

void EngineLaunch::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The login needs the pair; its prime search would stall a frame on the main thread.
    RSACrypto::StartGenerateRSAKey();
    // So would parsing the first UI packages' descriptions, which the main states load a few frames on,
    // and setting up the network library for the network module.
    PaneManager::PrepareAhead(MainInitState::kPackages);
    http::HttpClient::PrepareAhead();
    // And making the key that keeps the session's payload key, which the login's frame would.
    fw::AESEncryptor::PrepareAhead();
    // And reading the files that the modules read when they start, in the first frame.
    fw::AppSetting::PrepareAhead();
    fw::BaseAssetManager::PrepareAhead();
    fw::ConfigManager::PrepareAhead();
    fw::AudioManager::PrepareAhead();
}

void EngineLaunch::Start() { Initialize(); }

void EngineLaunch::Initialize() {
    std::vector<fw::IBootstrap*> list = GetBootstraps();
    // Hooked before Initialize, so the launch process starts inside it.
    fw::App::OnAppInitializeCompleted.Add(lang::Action(this, &EngineLaunch::OnInitializeComplete));
    fw::App::Bootstrap(list);
    fw::App::Initialize();
}

void EngineLaunch::Update() { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

// Inside a fixed step the engine's deltas are the fixed step's.
void EngineLaunch::FixedUpdate() {
    fw::App::FixedUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void EngineLaunch::LateUpdate() {
    fw::App::LateUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void EngineLaunch::OnApplicationQuit() { fw::App::Terminate(); }

void EngineLaunch::OnApplicationPause(bool paused) { fw::App::Pause(paused); }

// The launcher lives for the run; should its object still go (engine shutdown), App must not call it.
void EngineLaunch::OnDestroy() {
    fw::App::OnAppInitializeCompleted.Remove(lang::Action(this, &EngineLaunch::OnInitializeComplete));
}

EngineLaunch* CreateStartScene() {
    engine::GameObject* root = engine::GameObject::Create("EngineLaunch");
    auto* bootstrap = root->AddComponent<DefaultBootstrap>();
    auto* launch = root->AddComponent<EngineLaunch>();
    launch->bootstraps.emplace_back(bootstrap);
    return launch;
}

}  // namespace game
