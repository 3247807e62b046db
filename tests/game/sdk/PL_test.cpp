/*
 * Checks the shared services of PL, the facade that passes calls on to the installed bridge, and
 * the helper that finds the highest ecpm among loaded videos. A scripted host records what would
 * go to the Java side, which shows whether a call got through the facade or stopped there.
 */
#include "sdk/facade/PL.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/android/ScriptedHost.h"
#include "platform/engine/Debug.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/facade/PLExtension.h"

namespace {

using namespace game;

TEST(PL, ServicesAreMadeOnceAndStartUpDataWaitsForTheHost) {
    // Unlike the services below, this one is still null when it is asked for.
    EXPECT_EQ(PL::GlobalData(), nullptr);
    EXPECT_NE(PL::Crypto(), nullptr);
    EXPECT_EQ(PL::Crypto(), PL::Crypto());
    EXPECT_EQ(PL::PLConfig(), PL::PLConfig());
    EXPECT_EQ(PL::Account(), PL::Account());
    EXPECT_EQ(PL::PlatformBridge(), PL::PlatformBridge());
}

TEST(PlatformBridge, CallsBeforeABridgeIsInPlaceAreLoggedAndAnsweredEmpty) {
    engine::LogCapture log;
    android::ScriptedHost host;
    android::SetHost(&host);
    // A separate facade with nothing installed; the one shared through PL may already hold a
    // bridge from another test.
    PlatformBridge facade;
    facade.reportEventByShenCe("core_events_cy", "{}");
    // Without a bridge the facade gives neutral answers: false for a bool and nullopt for a text.
    EXPECT_FALSE(facade.IsAdUser());
    EXPECT_EQ(facade.GetUserCity(), std::nullopt);
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "PlatformBridge::reportEventByShenCe->平台桥未初始化"));
}

TEST(PL, ReportEventGoesThroughTheBridgeInUse) {
    android::ScriptedHost host;
    android::SetHost(&host);
    // Install is called on the concrete facade, so the pointer handed out by PL has to be cast
    // down first.
    auto* facade = dynamic_cast<PlatformBridge*>(PL::PlatformBridge());
    ASSERT_NE(facade, nullptr);
    facade->Install(std::make_unique<PlatformBridgeForAndroid>());
    PL::reportEvent("core_events_cy", R"({"button_cy":"开始"})");
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].method, "pl_jsbridge_reportEvent_ShenCe");
    EXPECT_EQ(host.Calls()[0].args, (std::vector<std::string>{"core_events_cy", R"({"button_cy":"开始"})"}));
}

// Only the loaded-video query differs from the phone's bridge.
class LoadedVideos : public PlatformBridgeForAndroid {
public:
    std::optional<std::vector<AdPlayInfo>> answer;
    std::optional<std::vector<AdPlayInfo>> GetRewardLoadedInfo() override { return answer; }
};

// Sets the ecpm alone and leaves the other fields at their defaults.
std::vector<AdPlayInfo> WithEcpms(std::vector<double> ecpms) {
    std::vector<AdPlayInfo> list;
    for (double e : ecpms) {
        AdPlayInfo info;
        info.ecpm = e;
        list.push_back(info);
    }
    return list;
}

TEST(PLExtension, HighestLoadedVideoEcpm) {
    struct Case {
        std::optional<std::vector<AdPlayInfo>> loaded;
        double expected;
    };
    // Zero is the floor of the result: {0, -3} gives 0, while {-1, 0.5} gives 0.5. No list and an
    // empty list give 0 as well.
    const Case cases[] = {
        {std::nullopt, 0},           {WithEcpms({}), 0},
        {WithEcpms({0, -3}), 0},     {WithEcpms({5.5, 12.0, 7.25}), 12.0},
        {WithEcpms({-1, 0.5}), 0.5},
    };
    LoadedVideos bridge;
    for (const Case& c : cases) {
        bridge.answer = c.loaded;
        EXPECT_EQ(PLExtension::GetLoadedVideoHighEcpm(&bridge), c.expected);
    }
    // A null bridge is accepted and counts as having no loaded video.
    EXPECT_EQ(PLExtension::GetLoadedVideoHighEcpm(nullptr), 0);
}

}  // namespace
