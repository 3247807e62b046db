#pragma once
// Helpers of the ad tests: the network module that keeps what it is asked to send and answers when
// the test says so, a data module in memory, and a fixture with the phone's bridge in the facade against a
// scripted host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/IDataManager.h"
#include "framework/net/INetManager.h"
#include "lang/Json.h"
#include "platform/android/ScriptedHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/facade/PL.h"
#include "sdk/listener/NativeListener.h"
#include "sdk/user/UserAccount.h"
#include "shell/net/GamePLSide.h"
#include "shell/net/HttpNetSetting.h"
#include "tests/game/sdk/SdkTestSupport.h"
#include "tests/support/FakeNet.h"
#include "tests/support/World.h"

namespace adtest {

// An ad request of one slot.
template <class Info>
std::shared_ptr<Info> Request(std::string code) {
    auto info = std::make_shared<Info>();
    info->Code = std::move(code);
    return info;
}

// A request of one slot whose every callback tells heard its name; a rewarded video's impressions go
// to played.
template <class Info>
std::shared_ptr<Info> Armed(std::string code, std::function<void(const char*)> heard,
                            std::function<void(const game::AdPlayInfo&)> played) {
    auto info = Request<Info>(std::move(code));
    auto note = [heard](const char* name) { return [heard, name] { heard(name); }; };
    info->LoadSuccess = note("LoadSuccess");
    info->LoadFail = note("LoadFail");
    info->Start = note("Start");
    info->Skip = note("Skip");
    info->Error = note("Error");
    info->Click = note("Click");
    info->End = note("End");
    info->Close = note("Close");
    if constexpr (requires { info->Reward; }) {
        info->Reward = note("Reward");
        info->AdPlayInfo = [played](const game::AdPlayInfo& impression) { played(impression); };
    }
    return info;
}

using RecordingNet = testsupport::FakeNet;

// Drives the App each frame, as the launcher does, so timers and the event queue run on engine time.
class AppTicker : public engine::Component {
protected:
    void Update() override { fw::App::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }
};

// Runtime data in memory only, for the account mirror.
class MemoryData : public fw::IDataManager {
public:
    std::string Name() const override { return "DataManager"; }
    int Priority() const override { return 3; }
    void Initialize() override {}
    void Update(float) override {}
    void Terminate() override {}

protected:
    RemoteDataMap& RemoteDataDic() override { return remote; }
    LocalDataMap& LocalDataDic() override { return local; }
    PreProcessorMap& DataPreProcessorDic() override { return processors; }
    RuntimeDataMap& RuntimeDataDic() override { return runtime; }

private:
    RemoteDataMap remote;
    LocalDataMap local;
    PreProcessorMap processors;
    RuntimeDataMap runtime;
};

// The phone's bridge in the facade, a scripted host, the event bus, a recording network module and an
// account set up as at start-up.
class AdFixture : public testing::Test {
protected:
    AdFixture() {
        sdktest::Bus();
        auto recording = std::make_unique<RecordingNet>();
        net = recording.get();
        fw::App::RegisterModule(std::move(recording));
        android::SetHost(&host);
        game::NativeListener::Instance();
        auto bridge = std::make_unique<game::PlatformBridgeForAndroid>();
        android = bridge.get();
        Facade()->Install(std::move(bridge));
        dynamic_cast<game::UserAccount*>(game::PL::Account())->init();
        game::GamePLSide::Install();
    }

    static game::NativeListener* NativeListener() { return game::NativeListener::Instance(); }
    static game::PlatformBridge* Facade() {
        return dynamic_cast<game::PlatformBridge*>(game::PL::PlatformBridge());
    }

    // A host message, delivered at the next frame, and the events it queued.
    void HostSends(const std::string& text) {
        host.Send(text);
        world.Step(1);
        sdktest::Drain();
    }

    // The one argument of each call of method, in order.
    std::vector<std::string> ArgsOf(const std::string& method) const {
        std::vector<std::string> args;
        for (const android::Call& call : host.CallsOf(method))
            args.push_back(call.args.empty() ? "" : call.args[0]);
        return args;
    }

    testsupport::World world;
    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};
    RecordingNet* net = nullptr;
    game::PlatformBridgeForAndroid* android = nullptr;
};

}  // namespace adtest
