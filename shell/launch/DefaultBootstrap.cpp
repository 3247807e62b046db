/*
 * Builds the game's set of framework modules and hands it to App in one step when the launcher's
 * bootstrap pass calls Bootstrap. Ownership moves to App with the registration, so this class
 * keeps no pointer to a module afterwards.
 */
#include "shell/launch/DefaultBootstrap.h"

#include "framework/asset/AssetManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/App.h"
#include "framework/data/AppSetting.h"
#include "framework/data/BaseDataManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/ProcessManager.h"
#include "framework/net/EngineDownloader.h"
#include "framework/pool/ObjectPoolManager.h"
#include "shell/net/HttpNetManager.h"
#include "shell/ui/PaneManager.h"

namespace game {

void DefaultBootstrap::Bootstrap() { InitializeModule(); }

void DefaultBootstrap::InitializeModule() { fw::App::RegisterModules(GetModules()); }

// Each module sits in a unique_ptr, so the list can be moved to App but not copied. Callers
// elsewhere look modules up by interface, as with IProcessManager for ProcessManager, so a
// replacement here must implement the same interface.
std::vector<std::unique_ptr<fw::IGameModule>> DefaultBootstrap::GetModules() {
    std::vector<std::unique_ptr<fw::IGameModule>> modules;
    modules.push_back(std::make_unique<fw::AppSetting>());
    modules.push_back(std::make_unique<fw::ObjectPoolManager>());
    modules.push_back(std::make_unique<fw::AssetManager>());
    modules.push_back(std::make_unique<fw::EventManager>());
    modules.push_back(std::make_unique<fw::ProcessManager>());
    modules.push_back(std::make_unique<PaneManager>());
    modules.push_back(std::make_unique<fw::DataManager>());
    modules.push_back(std::make_unique<HttpNetManager>());
    modules.push_back(std::make_unique<fw::ConfigManager>());
    modules.push_back(std::make_unique<fw::AudioManager>());
    modules.push_back(std::make_unique<fw::EngineDownloader>());
    return modules;
}

}  // namespace game
