#pragma once
// A fixture that boots the app's data, event and network modules in a headless world, against a
// loopback server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/BaseDataManager.h"
#include "framework/data/SaveUtil.h"
#include "framework/event/EventManager.h"
#include "framework/pool/ObjectPoolManager.h"
#include "lang/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpClient.h"
#include "sdk/crypto/EDcodeString.h"
#include "shell/net/GamePLSide.h"
#include "shell/net/HttpNetManager.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/MessageType.h"
#include "shell/net/NetFatalTip.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/World.h"

namespace nettest {

// 40 distinct units, no lower-case letter: every value decodes back.
inline const std::string kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@$^";

using TestServer = httptest::LoopbackServer;

// Drives the app each frame, as the launcher does.
class AppTicker : public engine::Component {
public:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

// The app's modules against the server at BaseUrl().
class NetApp : public ::testing::Test {
protected:
    virtual std::string BaseUrl() const = 0;

    void SetUp() override {
        char pattern[] = "/tmp/pt-net-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        saveRoot = pattern;
        fw::SaveUtil::SetPersistentDataPath(saveRoot);

        game::HttpNetSetting::ServerUrl = BaseUrl();
        game::HttpNetSetting::OpenID = "device01";
        game::HttpNetSetting::GameID = 2024;
        game::HttpNetSetting::MarketingPlatform = "hw";
        game::HttpNetSetting::CodeArray.reset();
        game::HttpNetSetting::Timeout = Timeout();
        game::HttpNetManager::NowTime = nullptr;
        game::GamePLSide::Install();
        game::MessageType::UserLogin = "userLogin";
        game::NetFatalTip::ShowTip = [this](const std::string& tips, std::function<void()>) {
            fatalTips.push_back(tips);
        };

        fw::App::RegisterModule(std::make_unique<fw::ObjectPoolManager>());
        fw::App::RegisterModule(std::make_unique<fw::DataManager>());
        fw::App::RegisterModule(std::make_unique<game::HttpNetManager>());
        fw::App::RegisterModule(std::make_unique<fw::EventManager>());
        fw::App::Initialize();
        world.Spawn<AppTicker>("Launcher");
        net = fw::App::Module<fw::INetManager>();
        data = fw::App::Module<fw::IDataManager>();
    }
    void TearDown() override {
        engine::Worker::WaitIdle();
        fw::App::Terminate();
        game::NetFatalTip::ShowTip = nullptr;
        game::HttpNetManager::NowTime = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(saveRoot, ec);
    }

    virtual std::chrono::milliseconds Timeout() const { return std::chrono::seconds(5); }

    // Frames until done() holds, up to a limit of game time. On the virtual clock a round trip costs a
    // fixed span of game time however long the server takes in real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
        return world.RunUntil(done, seconds);
    }
    // Every request sent so far has been answered and its result handed over.
    void Settle() {
        engine::Worker::WaitIdle();
        world.RunFor(std::chrono::duration<double>(http::HttpClient::kVirtualRoundTrip).count() +
                     2 * engine::Engine::FrameSeconds());
    }

    static std::string Scramble(const std::string& json) {
        return game::EDcodeString::EncodeString(json, kKey);
    }
    static std::string Unscramble(const std::string& text) {
        return game::EDcodeString::DecodeString(text, kKey).value_or("<undecodable>");
    }

    testsupport::World world;
    std::string saveRoot;
    fw::INetManager* net = nullptr;
    fw::IDataManager* data = nullptr;
    std::vector<std::string> fatalTips;
};

// Against the loopback test server.
class NetTest : public NetApp {
protected:
    std::string BaseUrl() const override { return server.Url(); }

    TestServer server;
};

}  // namespace nettest
