// The game's bridge against the simulated phone: the whole handshake, the remote configuration and
// ads through the rules, as the app runs them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/android/SimulatedHost.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/bridge/PlatformBridgeForAndroidNoAD.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using namespace game;

// Members are built in this order and destroyed in reverse, so the world exists before the phone
// and the event log and goes away after them. The log subscribes while the members are built,
// before any test can start the SDK.
class SimulatedPhone : public testing::Test {
protected:
    SimulatedPhone() {
        sdktest::Bus();
        world.Spawn<adtest::AppTicker>("Launcher");
        // EXPECT, as gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(phone.LoadProfileFile(android::SimulatedHost::DefaultProfilePath()));
        phone.SetServerUrl("http://127.0.0.1:9/");
        // The host is the address of a member, so the phone must live for as long as the bridge
        // calls it.
        android::SetHost(&phone);
    }

    // Starts the SDK and runs until the configuration has arrived count times.
    void Start(int configurations) {
        // Keeps every completion, so that a test can tell one call from two. The ASSERT below
        // leaves only this helper, not the test that called it. The extra second of running lets a
        // surplus handshake or configuration show up in the counts.
        PL::Init([this](std::shared_ptr<PLGlobalData> data) { completions.push_back(data); });
        ASSERT_TRUE(world.RunUntil([&] { return configured.Count() >= configurations; }, 5));
        world.RunFor(1);
    }

    // The callbacks hold heard by reference, so the list must outlive the request. The ecpm is cut
    // to a whole number to keep the expected texts simple.
    std::shared_ptr<RewardAdInfo> Video(std::vector<std::string>& heard) {
        auto info = std::make_shared<RewardAdInfo>();
        info->Start = [&heard] { heard.push_back("Start"); };
        info->Reward = [&heard] { heard.push_back("Reward"); };
        info->End = [&heard] { heard.push_back("End"); };
        info->Close = [&heard] { heard.push_back("Close"); };
        info->Error = [&heard] { heard.push_back("Error"); };
        info->AdPlayInfo = [&heard](const AdPlayInfo& played) {
            heard.push_back("AdPlayInfo " + std::to_string(static_cast<int>(played.ecpm)));
        };
        return info;
    }

    // Null if the current bridge is of another type.
    static PlatformBridge* Facade() { return dynamic_cast<PlatformBridge*>(PL::PlatformBridge()); }

    testsupport::World world;
    android::SimulatedHost phone;
    sdktest::EventLog configured{fw::PL_VKSCONFIG_SUCCESS};
    std::vector<std::shared_ptr<PLGlobalData>> completions;
};

TEST_F(SimulatedPhone, HandshakeStoresTheStartUpDataAndReceivesTheConfiguration) {
    Start(1);
    ASSERT_EQ(completions.size(), 1u);
    std::shared_ptr<PLGlobalData> data = PL::GlobalData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameid, "10001");
    EXPECT_EQ(data->deviceId, "sim-device-0001");
    EXPECT_EQ(data->gameserverurl, "http://127.0.0.1:9/");
    EXPECT_EQ(data->vksGroup, 1);
    EXPECT_EQ(configured.Count(), 1);
    // Must hold before the next line dereferences the object.
    ASSERT_NE(PL::PLConfig()->ConfigJObject(), nullptr);
    EXPECT_EQ((*PL::PLConfig()->ConfigJObject())["ForceVideoLevel"], 3);
    EXPECT_EQ(phone.Count("pl_nativebridge_clientready"), 1);
    EXPECT_EQ(phone.Count("pl_jsbridge_getUserConfig"), 1);
    // A null cast means that the bridge in use is not the one without ads.
    EXPECT_EQ(dynamic_cast<PlatformBridgeForAndroidNoAD*>(Facade()->Current()), nullptr);
}

TEST_F(SimulatedPhone, ARewardedVideoThroughTheRulePlaysOnThePhone) {
    Start(1);
    std::vector<std::string> heard;
    // Position 1 leads to the slot "rv-1"; the title and message were never set and go out as
    // null.
    PL::Rule()->RewardRule()->ShowByPosition(1, Video(heard));
    EXPECT_EQ(phone.Last("pl_jsbridge_showrewardvideo")->args[0],
              R"({"id":"rv-1","title":null,"message":null})");
    // Two looks at the same show: after ten seconds it has started and reported its ecpm, and the
    // reward, end and close come only in the next ten.
    world.RunFor(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "AdPlayInfo 52"}));
    world.RunFor(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "AdPlayInfo 52", "Reward", "End", "Close"}));
}

TEST_F(SimulatedPhone, AFailedLoadEndsTheShowWithAnError) {
    // Patched before Start, so the phone already has the changed profile when the SDK shakes
    // hands.
    ASSERT_TRUE(phone.Patch(R"({"ads":{"reward":{"load":"nofill"}}})"));
    Start(1);
    std::vector<std::string> heard;
    auto info = Video(heard);
    info->Code = "rv-2";  // the caller's own slot hears its own error
    PL::Rule()->RewardRule()->Show(info);
    world.RunFor(3);
    // The whole list is compared, so neither a start, a reward nor a close may come with the
    // error.
    EXPECT_EQ(heard, std::vector<std::string>{"Error"});
}

TEST_F(SimulatedPhone, ThePreloadAsksForTheReservedSlotAndTheFirstInterstitial) {
    Start(1);
    // Subscribed after the start-up and before PreLoad, so the count covers this preload alone.
    sdktest::EventLog preloaded(fw::PL_PRELOAD_OVER);
    PL::Rule()->PreLoad(35.5);
    world.RunFor(2);
    EXPECT_EQ(phone.Last("pl_jsbridge_loadrewardvideoad")->args[0], R"({"id":"rv-3"})");
    EXPECT_EQ(phone.Last("pl_jsbridge_loadinterstitialad")->args[0], R"({"id":"inter-0"})");
    EXPECT_EQ(preloaded.Count(), 1);
    // The preload report read the phone's loaded lists, though without the payload key it sent nothing.
    EXPECT_EQ(phone.Count("pl_jsbridge_getrewardloadedinfo"), 1);
    EXPECT_EQ(phone.Count("pl_jsbridge_interstitialloadedinfo"), 1);
}

TEST_F(SimulatedPhone, ChannelSeventyShakesHandsTwiceAndShowsNoAds) {
    ASSERT_TRUE(phone.Patch(R"({"startup":{"apkChannelCode":70}})"));
    // Waits for two configurations, one for each handshake, yet the caller's completion runs only
    // once.
    Start(2);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(PL::GlobalData()->apkChannelCode, 70);
    EXPECT_EQ(phone.Count("pl_nativebridge_clientready"), 2);
    EXPECT_EQ(phone.Count("pl_jsbridge_getUserConfig"), 2);
    EXPECT_EQ(configured.Count(), 2);
    ASSERT_NE(dynamic_cast<PlatformBridgeForAndroidNoAD*>(Facade()->Current()), nullptr);

    std::vector<std::string> heard;
    PL::Rule()->RewardRule()->ShowByPosition(0, Video(heard));
    // Brackets the moment of the show: nothing after 4.9 seconds, everything by 5.2. Here the ecpm
    // report comes last, whereas the phone's own video gives it right after Start.
    world.RunFor(4.9);
    EXPECT_TRUE(heard.empty());
    world.RunFor(0.3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "Reward", "End", "Close", "AdPlayInfo 200"}));
    // The callbacks came without the phone being asked to load or show a video.
    EXPECT_EQ(phone.Count("pl_jsbridge_showrewardvideo"), 0);
    EXPECT_EQ(phone.Count("pl_jsbridge_loadrewardvideoad"), 0);
}

}  // namespace
