#pragma once
// The world the lobby services run in: the data, network and event modules of the app with a network
// module that keeps each request and answers when the test says so, the way the game's client does
// (publish a good reply to its path's observers, then call back), and the phone's bridge against a
// scripted host.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/asset/AssetManager.h"
#include "framework/core/App.h"
#include "framework/event/EventManager.h"
#include "framework/net/INetManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/android/ScriptedHost.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/listener/NativeListener.h"
#include "shell/ui/PaneManager.h"
#include "tests/game/sdk/AdTestSupport.h"
#include "tests/support/World.h"

namespace lobbytest {

class ReplyingNet : public fw::INetManager {
public:
    struct Sent {
        std::string path;
        lang::json::Json body;
        bool encrypted = false;
        std::shared_ptr<fw::INetReplyHandler> reply;
        bool answered = false;
    };

    std::string Name() const override { return "HttpNetManager"; }
    int Priority() const override { return 4; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}
    bool Connected() override { return false; }
    void ConnectAsync() override {}
    void SendMessage(const std::string&, const std::string&, MessageCallback, const std::string&,
                     const std::string&) override {}
    void SendObject(const std::string& msgType, BodyWriter body, StatusCallback, bool isEncrypt) override {
        sent.push_back(Sent{msgType, body ? body() : lang::json::Json::object(), isEncrypt, nullptr});
    }
    void SendObjectReceive(const std::string& msgType, BodyWriter body,
                           std::shared_ptr<fw::INetReplyHandler> reply, bool isEncrypt) override {
        sent.push_back(
            Sent{msgType, body ? body() : lang::json::Json::object(), isEncrypt, std::move(reply)});
    }

    int Count(const std::string& path) const {
        int n = 0;
        for (const Sent& s : sent) n += s.path == path ? 1 : 0;
        return n;
    }

    // Answers the oldest unanswered request of the path: status 200 with a reply that reads is
    // published (unless its error is -2, which is status 204), then handed to the caller; a reply
    // that does not read is 417; any other status goes to the caller alone.
    void Answer(const std::string& path, int status, const std::string& replyJson) {
        for (Sent& s : sent) {
            if (s.path != path || s.answered || !s.reply) continue;
            s.answered = true;
            Finish(s, status, replyJson);
            return;
        }
        ADD_FAILURE() << "no open request to " << path;
    }

private:
    static void Finish(Sent& s, int status, const std::string& replyJson) {
        auto& reply = s.reply;
        if (status != 200) {
            if (reply->HasCallback()) reply->Deliver(status);
            return;
        }
        std::string error;
        if (!reply->Parse(replyJson, error)) {
            reply->DropRecord();
            if (reply->HasCallback()) reply->Deliver(417);
            return;
        }
        int delivered = 200;
        if (reply->Record()->error == -2) {
            delivered = 204;
        } else if (auto* data = fw::App::Module<fw::IDataManager>()) {
            reply->Publish(*data, s.path);
        }
        if (reply->HasCallback()) reply->Deliver(delivered);
    }

public:
    std::vector<Sent> sent;
};

class LobbyFixture : public testing::Test {
protected:
    LobbyFixture() {
        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        auto memory = std::make_unique<adtest::MemoryData>();
        data = memory.get();
        fw::App::RegisterModule(std::move(memory));
        auto replying = std::make_unique<ReplyingNet>();
        net = replying.get();
        fw::App::RegisterModule(std::move(replying));
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        fw::App::Initialize();
        world.Spawn<adtest::AppTicker>("Launcher");

        android::SetHost(&host);
        game::NativeListener::Instance();
        dynamic_cast<game::PlatformBridge*>(game::PL::PlatformBridge())
            ->Install(std::make_unique<game::PlatformBridgeForAndroid>());
        world.AddTeardown([] { android::SetHost(nullptr); });
    }

    // The host's remote configuration, parsed as the SDK parses it.
    static void Configure(const std::string& json) {
        dynamic_cast<game::PLConfig*>(game::PL::PLConfig())->setConfigString(json);
    }
    static void SetGroup(int vksGroup) {
        auto global = std::make_shared<game::PLGlobalData>();
        global->vksGroup = vksGroup;
        game::PL::SetGlobalData(global);
    }

    // Frames of 1/64 s add up exactly, so elapsed times come out whole.
    testsupport::World world{testsupport::WorldOptions{.frameSeconds = 1.0 / 64.0}};
    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};
    fw::IDataManager* data = nullptr;
    ReplyingNet* net = nullptr;
};

// The same with the game's window module on the game's own UI packages.
class LobbyUiFixture : public LobbyFixture {
protected:
    LobbyUiFixture() {
        auto assetsModule = std::make_unique<fw::AssetManager>();
        fw::IGameModule* assetsRaw = assetsModule.get();
        fw::App::RegisterModule(std::move(assetsModule));
        auto panes = std::make_unique<game::PaneManager>();
        manager = panes.get();
        fw::App::RegisterModule(std::move(panes));
        // Runs after this part of the fixture is gone, so it keeps its own copies.
        world.AddTeardown([panesRaw = manager, assetsRaw] {
            fw::App::UnRegisterModule(panesRaw);
            fw::App::UnRegisterModule(assetsRaw);
        });
    }

    // Frames until the window of T is open; nullptr when it is not within two seconds.
    template <class T>
    T* OpenWindow() {
        world.RunUntil([this] { return manager->IsOpen<T>(); }, 2.0);
        return manager->IsOpen<T>() ? manager->GetUI<T>() : nullptr;
    }

    game::PaneManager* manager = nullptr;
};

}  // namespace lobbytest
