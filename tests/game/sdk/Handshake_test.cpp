/*
 * Runs the SDK's start-up against a scripted Android host and checks what the host's replies set
 * off. Init sends the client-ready call; the start-up text that answers it fills the global data,
 * runs the completion and leads to the request for the remote configuration, whose answer reaches
 * the rules. The channel in the start-up text also decides which bridge sits behind the facade.
 * Tests call Init first, feed replies through HostSends, and read the outcome from the recorded
 * host calls, the completions and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"
#include "sdk/config/PLConfig.h"
#include "sdk/rule/IRule.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using namespace game;
using engine::LogLevel;

// Startup() looks for "apkChannelCode":0 in this text character by character, so a space or
// another value there would break it.
const std::string kStartup =
    R"({"debug":false,"gameid":"2024","gameName":"纸鹤","userId":"u1","deviceId":"d1","channelCode":3,)"
    R"("apkChannelCode":0,"gameserverurl":"http://127.0.0.1:1/","vksGroup":2})";
// The slot code i-0 comes back as the id of the show request once the interstitial rule has read
// this text.
const std::string kConfig = R"({"interstitialads":[{"code":"i-0","ecpm":1}],"ForceVideoLevel":3})";

// Startup(70) turns "apkChannelCode":0 into "apkChannelCode":70 and leaves the rest alone. The key
// has to be found: with npos as the position, replace throws std::out_of_range.
std::string Startup(int apkChannelCode) {
    std::string text = kStartup;
    const std::string key = R"("apkChannelCode":0)";
    text.replace(text.find(key), key.size(), R"("apkChannelCode":)" + std::to_string(apkChannelCode));
    return text;
}

// A fresh SDK on a scripted phone: nothing is installed in the facade until PL::Init.
class Handshake : public testing::Test {
protected:
    // Members are built before this body runs, so SetHost receives the address of a finished host.
    Handshake() {
        sdktest::Bus();
        android::SetHost(&host);
        GamePLSide::Install();
    }

    void Init() {
        PL::Init([this](std::shared_ptr<PLGlobalData> data) {
            completions.push_back(data);
            // The game's completion runs before the configuration is asked for.
            configAskedAtCompletion = host.Count("pl_jsbridge_getUserConfig");
            // Read inside the completion, because once HostSends has returned the request has gone
            // out and the order can no longer be seen.
            configAtCompletion = PL::PLConfig()->ConfigJObject() != nullptr;
        });
    }
    // Send leaves the text waiting for the next frame. The step delivers it, so a test can check
    // the effects as soon as this returns.
    void HostSends(const std::string& text) {
        host.Send(text);
        world.Step(1);
        sdktest::Drain();
    }
    // The cast yields null for a bridge of another type, so tests use the result after Init.
    static PlatformBridge* Facade() { return dynamic_cast<PlatformBridge*>(PL::PlatformBridge()); }

    testsupport::World world;
    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};
    std::vector<std::shared_ptr<PLGlobalData>> completions;
    // Starts at a value the expected 0 cannot match, and the flag below starts true for the same
    // reason: a completion that did not run cannot pass for one that ran too early.
    int configAskedAtCompletion = -1;
    bool configAtCompletion = true;
};

TEST_F(Handshake, StartUpDataThenTheRemoteConfiguration) {
    sdktest::EventLog configured(fw::PL_VKSCONFIG_SUCCESS);
    Init();
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].method, "pl_nativebridge_clientready");
    EXPECT_TRUE(host.Calls()[0].args.empty());
    EXPECT_EQ(PL::GlobalData(), nullptr);
    EXPECT_EQ(PL::Rule()->RewardRule(), nullptr);

    HostSends("pl_jsbridge_clientreadyback(" + kStartup + ")");
    ASSERT_EQ(completions.size(), 1u);
    // Compares pointers: the completion receives the very object the SDK keeps, not an equal copy.
    EXPECT_EQ(completions[0], PL::GlobalData());
    EXPECT_EQ(PL::GlobalData()->gameid, "2024");
    EXPECT_EQ(PL::GlobalData()->gameName, "纸鹤");
    EXPECT_EQ(PL::GlobalData()->vksGroup, 2);
    EXPECT_EQ(PL::PLConfig()->GameId(), "2024");
    EXPECT_EQ(PL::Account()->EcpmAve(), 29.9);
    EXPECT_NE(PL::Rule()->InterstitialRule(), nullptr);
    EXPECT_EQ(configAskedAtCompletion, 0);
    EXPECT_FALSE(configAtCompletion);
    EXPECT_EQ(host.Count("pl_jsbridge_getUserConfig"), 1);
    EXPECT_EQ(host.Count("pl_nativebridge_clientready"), 1);
    // The first cast would also accept a derived class, so the second one is needed to rule out
    // the bridge without ads.
    EXPECT_NE(dynamic_cast<PlatformBridgeForAndroid*>(Facade()->Current()), nullptr);
    EXPECT_EQ(dynamic_cast<PlatformBridgeForAndroidNoAD*>(Facade()->Current()), nullptr);
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForAndroid::init->宿主初始化成功: " + kStartup));

    HostSends("pl_jsbridge_userConfigBack(" + kConfig + ")");
    EXPECT_EQ(configured.Count(), 1);
    ASSERT_NE(PL::PLConfig()->ConfigJObject(), nullptr);
    // The rules were listening: the interstitial rule now has its slot.
    PL::Rule()->InterstitialRule()->Show(nullptr);
    // {"id":"i-0", is exactly 12 characters; the rest of the request is left unchecked.
    EXPECT_EQ(host.Last("pl_jsbridge_showinterstitialad")->args[0].substr(0, 12), R"({"id":"i-0",)");
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(Handshake, ChannelSeventyMovesToTheBridgeWithoutAds) {
    sdktest::EventLog configured(fw::PL_VKSCONFIG_SUCCESS);
    Init();
    HostSends("pl_jsbridge_clientreadyback(" + Startup(70) + ")");
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]->apkChannelCode, 70);
    ASSERT_NE(dynamic_cast<PlatformBridgeForAndroidNoAD*>(Facade()->Current()), nullptr);
    // The new bridge shook hands again, and the replaced one still asked for the configuration.
    EXPECT_EQ(host.Count("pl_nativebridge_clientready"), 2);
    EXPECT_EQ(host.Count("pl_jsbridge_getUserConfig"), 1);

    // This reply is for the second handshake: the completion stays at one run, while the
    // configuration is asked for again, taking the count from 1 to 2.
    HostSends("pl_jsbridge_clientreadyback(" + Startup(70) + ")");
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(host.Count("pl_jsbridge_getUserConfig"), 2);
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForAndroidNoAD::init->宿主初始化成功: "));
    // Two configuration requests are open by now, so the host answers twice and the success event
    // is counted twice.
    HostSends("pl_jsbridge_userConfigBack(" + kConfig + ")");
    HostSends("pl_jsbridge_userConfigBack(" + kConfig + ")");
    EXPECT_EQ(configured.Count(), 2);

    // Ads no longer reach the host; the rest does, numbered afresh.
    host.ClearCalls();
    PL::PlatformBridge()->LoadRewardVideoAd(adtest::Request<RewardAdInfo>("rv-3"));
    PL::PlatformBridge()->ShowInterstitialAd(adtest::Request<InterstitialAdInfo>("i-0"));
    EXPECT_TRUE(host.Calls().empty());
    PL::PlatformBridge()->CallBridge(std::make_shared<CallBridgeInfo>());
    EXPECT_EQ(host.Count("pl_jsbridge_callbridge"), 1);
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "NativeListener::AddCallBack->pl_jsbridge_callbridgeback_0"));
}

TEST_F(Handshake, AStartUpTextThatDoesNotReadEndsTheHandshakeWithAnError) {
    Init();
    // The outer name(...) form is intact, so the listener can split the message; it is the JSON
    // inside that breaks off.
    HostSends("pl_jsbridge_clientreadyback({\"gameid\":)");
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(PL::GlobalData(), nullptr);
    EXPECT_EQ(host.Count("pl_jsbridge_getUserConfig"), 0);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "PlatformBridgeForAndroid::init->宿主数据解析失败,启动中止 "));

    // A good answer later still completes.
    HostSends("pl_jsbridge_clientreadyback(" + kStartup + ")");
    EXPECT_EQ(completions.size(), 1u);
}

// No start-up reply is sent here, so both handlers must already be registered while the handshake
// is still open.
TEST_F(Handshake, ResumeAndPauseAreEventsFromTheStart) {
    sdktest::EventLog shown(fw::PL_PLATFORM_ONSHOW);
    sdktest::EventLog hidden(fw::PL_PLATFORM_ONHIDE);
    Init();
    HostSends("pl_jsbridge_onpause()");
    HostSends("pl_jsbridge_onresume(anything)");
    EXPECT_EQ(hidden.Count(), 1);
    EXPECT_EQ(shown.Count(), 1);
    EXPECT_TRUE(completions.empty());
}

TEST_F(Handshake, SplashImpressionsAreReported) {
    auto recording = std::make_unique<adtest::RecordingNet>();
    // Taken before the move, which empties the unique_ptr; the app then owns the module and the
    // test keeps this plain pointer to look at it.
    adtest::RecordingNet* net = recording.get();
    fw::App::RegisterModule(std::move(recording));
    HttpNetSetting::SetSecretKey("payload-key");
    Init();
    HostSends(R"(pl_jsbridge_splashadinfo({"cmd":"reportpkgname","ecpm":61.5,"adSourceType":5}))");
    HostSends(R"(pl_jsbridge_splashadinfo({"cmd":"loaded"}))");
    HostSends("pl_jsbridge_splashadinfo(closed)");
    // Three splash messages went in, but only the one with the reportpkgname command leads to a
    // report.
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].body["ecpm"], 61.5);
    EXPECT_EQ(net->sent[0].body["adSourceType"], 5);
    EXPECT_TRUE(world.log.Has(LogLevel::Error, "PlatformBridgeForAndroid::ShowSplashAd::default->"));
}

}  // namespace
