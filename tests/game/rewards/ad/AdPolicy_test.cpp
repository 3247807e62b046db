// When interstitials, the hot-start splash and feed ads are asked of the host: the return from the
// background by A/B switch, the idle loop, and the tall-screen feed ad.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "platform/gui/Stage.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/AutoAdMgr.h"
#include "sdk/rule/PLRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using game::ADManager;
using game::AutoAdMgr;
using game::GameMgr;

constexpr const char* kShowInterstitial = "pl_jsbridge_showinterstitialad";
constexpr const char* kShowSplash = "pl_jsbridge_showsplashad";

class AdPolicy : public lobbytest::LobbyFixture {
protected:
    // The slots every case has, with the case's own keys laid over them.
    void Start(const std::string& extra, int level = 2) {
        std::string config = R"({"interstitialads":[{"code":"inter-0","ecpm":-1}])";
        if (!extra.empty()) config += "," + extra;
        Configure(config + "}");
        dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
        GameMgr::Instance()->RemoteData()->level = level;
        ADManager::Conditions();  // the one-time setup, as on first use
        host.ClearCalls();
    }
    // Event 803, as the SDK raises it when the host brings the app back.
    void Resume() {
        fw::App::Module<fw::IEventManager>()->Dispatch(fw::PL_PLATFORM_ONSHOW);
        world.Step(2);
    }
};

struct ResumeCase {
    const char* name;
    const char* config;
    int interstitials;
    const char* splash;  // the splash request's argument, "" for none
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ReturnFromBackground : public AdPolicy, public testing::WithParamInterface<ResumeCase> {};

TEST_P(ReturnFromBackground, ShowsASplashAnInterstitialOrNothingByTheSwitch) {
    const ResumeCase& c = GetParam();
    Start(c.config);
    Resume();
    EXPECT_EQ(host.Count(kShowInterstitial), c.interstitials);
    const android::Call* splash = host.Last(kShowSplash);
    if (*c.splash) {
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->args.at(0), c.splash);
    } else {
        EXPECT_EQ(splash, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnFromBackground,
    testing::Values(
        ResumeCase{"Negative", R"("abtest":{"rqdkp":{"default":-1}},"splashads_hot":{"code":"hot","ecpm":1})", 0,
                   ""},
        ResumeCase{"Zero", R"("abtest":{"rqdkp":{"default":0}},"splashads_hot":{"code":"hot","ecpm":1})", 1, ""},
        ResumeCase{"Absent", R"("splashads_hot":{"code":"hot","ecpm":1})", 1, ""},
        ResumeCase{"Positive", R"("abtest":{"rqdkp":{"default":3}},"splashads_hot":{"code":"hot","ecpm":1})", 0,
                   R"({"id":"hot","minEcpm":0.0,"sixart":0.0,"type":0,"delay":3})"},
        ResumeCase{"PositiveWithoutSlot", R"("abtest":{"rqdkp":{"default":3}})", 0, ""}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(AdPolicy, NoInterstitialAtLevelOneOnAnyOccasion) {
    Start(R"("abtest":{"rqdkp":{"default":0}})", 1);
    Resume();
    ADManager::ShowInterstitial(nullptr);
    EXPECT_EQ(host.Count(kShowInterstitial), 0);
}

struct IdleCase {
    const char* name;
    const char* config;
    std::vector<double> touchesAt;  // between ticks: 9.5 is between the 9th and the 10th
    std::vector<int> shownAtTick;   // ticks at which an interstitial was asked for
};
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class IdleLoop : public AdPolicy, public testing::WithParamInterface<IdleCase> {};

TEST_P(IdleLoop, AsksForAnInterstitialPastTheDelayOnceThePlayerIsIdleFifteenSeconds) {
    const IdleCase& c = GetParam();
    Start(c.config);
    auto* autoAd = AutoAdMgr::Instance();
    autoAd->Init();
    autoAd->StartInterAdLoop();
    autoAd->StartInterAdLoop();  // once per run
    std::vector<int> shown;
    std::size_t nextTouch = 0;
    // Each round ends a little after its tick, which comes a frame after the whole second.
    world.RunFor(0.25);
    for (int tick = 1; tick <= 60; ++tick) {
        const int before = host.Count(kShowInterstitial);
        world.RunFor(0.5);
        // Touches land between ticks.
        while (nextTouch < c.touchesAt.size() && c.touchesAt[nextTouch] <= tick - 0.5) {
            gui::Stage::Tap(10, 10);
            ++nextTouch;
        }
        world.RunFor(0.5);
        if (host.Count(kShowInterstitial) > before) shown.push_back(tick);
    }
    EXPECT_EQ(shown, c.shownAtTick);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleLoop,
    testing::Values(IdleCase{"IdleFromTheStart", R"("interad_channel":{"0":{"interad_loopdelay":20}})", {},
                             {20, 40, 60}},
                    // Touched between the 9th and 10th tick: idle 15 s only from the 25th on.
                    IdleCase{"TouchedBeforeTheDelay", R"("interad_channel":{"0":{"interad_loopdelay":20}})",
                             {9.5}, {25, 45}},
                    IdleCase{"SwitchedOff",
                             R"("interad_channel":{"0":{"interad_loopdelay":20}},"abtest":{"sjcp":{"default":1}})",
                             {}, {}},
                    IdleCase{"NoDelay", R"("interad_channel":{"0":{"interad_mergecnt":3}})", {}, {}}),
    [](const testing::TestParamInfo<IdleCase>& info) { return std::string(info.param.name); });

}  // namespace
