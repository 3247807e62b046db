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
#include "tests/support/FakeNet.h"
#include "tests/support/WindowModule.h"
#include "tests/support/World.h"

namespace lobbytest {

using ReplyingNet = testsupport::FakeNet;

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
    // Frames until the window of T is open; nullptr when it is not within two seconds.
    template <class T>
    T* OpenWindow() {
        return windows.OpenWindow<T>();
    }

    testsupport::WindowModule windows{world};
    game::PaneManager* manager = windows.manager;
};

}  // namespace lobbytest
