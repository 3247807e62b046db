/*
 * Builds a process-wide game-server client in the headless world and points it at a loopback
 * server. The settings go in first, then the modules are registered and initialised, then come the
 * game's observers and the ticker. RunFor and RunUntil step the world, and AppTicker passes those
 * frames on to the app's modules.
 */
#include "tests/fuzz/support/NetApp.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/core/App.h"
#include "framework/data/BaseDataManager.h"
#include "framework/data/SaveUtil.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "shell/game/GameMgr.h"
#include "shell/net/GamePLSide.h"
#include "shell/net/HttpNetManager.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/NetFatalTip.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace fuzz {

namespace {

// Drives the app each frame, as the launcher does.
class AppTicker : public engine::Component {
public:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

}  // namespace

NetApp& NetApp::Get() {
    static NetApp* app = new NetApp();
    return *app;
}

NetApp::NetApp() {
    World();
    fw::SaveUtil::SetPersistentDataPath(ScratchFolder("net"));

    game::HttpNetSetting::ServerUrl = server.Url();
    game::HttpNetSetting::OpenID = "device01";
    game::HttpNetSetting::GameID = 2024;
    game::HttpNetSetting::SetSecretKey(kPayloadKey);
    game::GamePLSide::Install();
    // A tip that shows nothing and drops its callback, so a fatal reply waits for no button.
    game::NetFatalTip::ShowTip = [](const std::string&, std::function<void()>) {};

    fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
    fw::App::RegisterModule(std::make_unique<fw::DataManager>());
    fw::App::RegisterModule(std::make_unique<game::HttpNetManager>());
    fw::App::RegisterModule(std::make_unique<fw::EventManager>());
    fw::App::Initialize();
    // The game's own observers of the replies: the account mirror and the server clock.
    game::GameMgr::Instance();
    World().Spawn<AppTicker>("Launcher");
    net = fw::App::Module<fw::INetManager>();
    data = fw::App::Module<fw::IDataManager>();
}

void NetApp::RunFor(double seconds) { World().RunFor(seconds); }

bool NetApp::RunUntil(const std::function<bool()>& done) {
    // Two seconds beyond the client's own time-out, so a request that times out still has frames
    // in which to call back before the wait gives up.
    const double limit =
        std::chrono::duration<double>(game::HttpNetSetting::Timeout).count() + 2;
    return World().RunUntil(done, limit);
}

}  // namespace fuzz
