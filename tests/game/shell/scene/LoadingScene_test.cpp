// The loading scene's wait for the host's launch splash: event 807 once, at the first of the wait
// timer (default, configured, A/B or debug), the splash replies, and the no-splash reply after login.
#include "shell/scene/LoadingScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/engine/Time.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PL.h"
#include "sdk/facade/PLGlobalData.h"
#include "tests/game/sdk/SdkTestSupport.h"
#include "tests/game/shell/ui/windows/ShellUiFixture.h"
#include "views/loading/vw_agree1.h"
#include "views/loading/vw_loadingscene.h"

namespace {

using namespace game;

// Records the game time of every 807 that reaches the bus, so a test can check both how often the
// event came and when. Open() sets the scene pointer; until then it is null.
class LoadingSceneTest : public uitest::ShellUi {
protected:
    LoadingSceneTest() {
        splashOver = [this](const std::any&, const std::any&) {
            overTimes.push_back(engine::Time::timeAsDouble());
        };
        sdktest::Bus()->Subscribe(fw::PL_LAUNCH_SPLASHAD_OVER, splashOver);
    }
    // The bus gets the same member delegate here as in the constructor. The lambda captures this,
    // so it has to be off the bus before the fixture goes away.
    ~LoadingSceneTest() override { sdktest::Bus()->Unsubscribe(fw::PL_LAUNCH_SPLASHAD_OVER, splashOver); }

public:
    // Public and static because the steps call it from free functions, outside the fixture's
    // protected part. The text is passed on as it stands, so "null" is a configuration text too
    // and not a missing argument.
    static void SetConfig(const std::string& json) {
        dynamic_cast<PLConfig*>(PL::PLConfig())->setConfigString(json);
    }

protected:
    // Shows the scene; the game time at which it is open.
    double Open() {
        manager->Show<LoadingScene>();
        scene = OpenWindow<LoadingScene>();
        // The clock is read once OpenWindow has returned, so the expected seconds count from the
        // open scene and not from the call to Show.
        return engine::Time::timeAsDouble();
    }

public:
    android::ScriptedHost& Host() { return host; }

protected:
    fw::EventDelegate2 splashOver;
    std::vector<double> overTimes;
    LoadingScene* scene = nullptr;
};

struct Step {
    double at;  // seconds after the scene opened
    // The table is built without any fixture at hand, so a step receives the running test when it
    // is executed.
    std::function<void(LoadingSceneTest&)> run;
};

std::function<void(LoadingSceneTest&)> Host(std::string text) {
    // The text is captured by value, because the lambda outlives the call that made it.
    return [text](LoadingSceneTest& t) { t.Host().Send(text); };
}
std::function<void(LoadingSceneTest&)> Config(std::string json) {
    return [json](LoadingSceneTest&) { LoadingSceneTest::SetConfig(json); };
}
// Stands in for a finished login by dispatching its event. The two no-splash cases differ just in
// this step: with it at 1 s the reply at 2 s ends the wait at 2, without it the wait runs to 10.
void Login(LoadingSceneTest&) {
    sdktest::Bus()->Dispatch(fw::LoginServerSuccess, std::string("LoginServerSuccess"));
}

// One run of the wait: the state before the scene is made, then the steps in ascending order of
// time. An empty step list leaves the timer alone to end the wait.
struct WaitCase {
    const char* name;
    const char* configAtCreation;  // "null" for none
    bool debug;
    std::vector<Step> steps;
    double expected;  // seconds after opening at which 807 comes
};

const std::vector<WaitCase>& WaitCases() {
    // A late configuration counts from the opening, not from its arrival: 3 s arriving at 4 is
    // already past and ends the wait at 4, while 10 s arriving at 4 ends it at 10. A start reply
    // at 2 without a close replaces the wait with 5 more seconds, hence 7. A debug host ignores
    // the plain key's 3 and ends at 0, yet an A/B value of 2 still holds.
    static const std::vector<WaitCase> cases = {
        {"DefaultWait", "null", false, {}, 10},
        {"Configured3s", R"({"splashads_loading_max_time":3})", false, {}, 3},
        {"ConfiguredAsText", R"({"splashads_loading_max_time":"4"})", false, {}, 4},
        {"ABBeatsTheKey",
         R"({"splashads_loading_max_time":3,"abtest":{"kpddsj":{"default":8}}})",
         false,
         {},
         8},
        {"DebugHost", R"({"splashads_loading_max_time":3})", true, {}, 0},
        {"DebugHostWithAB", R"({"abtest":{"kpddsj":{"default":2}}})", true, {}, 2},
        {"LateConfigurationExtends",
         "null",
         false,
         {{4, Config(R"({"splashads_loading_max_time":10})")}},
         10},
        {"LateConfigurationAlreadyPast",
         "null",
         false,
         {{4, Config(R"({"splashads_loading_max_time":3})")}},
         4},
        {"LateConfigurationWithoutTheKey", "null", false, {{4, Config(R"({"other":1})")}}, 10},
        {"SplashStartThenClose",
         "null",
         false,
         {{2, Host("pl_jsbridge_laucnsplashadback(start)")},
          {4, Host("pl_jsbridge_laucnsplashadback(close)")}},
         4},
        {"SplashStartWithoutClose", "null", false, {{2, Host("pl_jsbridge_laucnsplashadback(start)")}}, 7},
        {"UnknownSplashReply", "null", false, {{2, Host("pl_jsbridge_laucnsplashadback(other)")}}, 10},
        {"NoSplashAfterLogin", "null", false, {{1, Login}, {2, Host("pl_jsbridge_noSplashBack()")}}, 2},
        {"NoSplashBeforeLoginIsNotHeard", "null", false, {{2, Host("pl_jsbridge_noSplashBack()")}}, 10},
    };
    return cases;
}

// The parameter is an index into WaitCases(), which the name generator below uses as well.
class LoadingSceneWait : public LoadingSceneTest, public testing::WithParamInterface<std::size_t> {};

// One case per test (and process): the scene is made once per run.
TEST_P(LoadingSceneWait, EndsOnceAtTheFirstOfTimerRepliesAndConfiguration) {
    const WaitCase& c = WaitCases()[GetParam()];
    // Configuration and debug flag are in place before Open(), so the scene starts its wait with
    // them. Changes during the wait come through the Config steps.
    SetConfig(c.configAtCreation);
    auto global = std::make_shared<PLGlobalData>();
    global->debug = c.debug;
    PL::SetGlobalData(global);
    sdktest::Drain();
    const double opened = Open();
    ASSERT_NE(scene, nullptr);
    for (const Step& step : c.steps) {
        // Step times are measured from the opening, not from the step before. A step listed after
        // a later one would find its time already past and run at once.
        world.RunUntil([&] { return engine::Time::timeAsDouble() >= opened + step.at; }, 20);
        step.run(*this);
    }
    // 14 s lies beyond the longest expected wait of 10, so a second event from a timer left
    // running would still be counted.
    world.RunUntil([&] { return engine::Time::timeAsDouble() >= opened + 14; }, 20);
    // Whatever comes after the end changes nothing.
    host.Send("pl_jsbridge_laucnsplashadback(close)");
    host.Send("pl_jsbridge_noSplashBack()");
    world.Step(3);
    // The count is asserted first, since the next line reads element 0. The tolerance of 0.1 s
    // leaves room for the event falling on a frame a little after the exact time.
    ASSERT_EQ(overTimes.size(), 1u);
    EXPECT_NEAR(overTimes[0] - opened, c.expected, 0.1);
    EXPECT_TRUE(scene->LaunchSplashOver());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingSceneWait, testing::Range<std::size_t>(0, WaitCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             // gtest builds the test name from this, so names in the table have to
                             // be unique and made of letters, digits or underscores.
                             return std::string(WaitCases()[info.param].name);
                         });

TEST_F(LoadingSceneTest, ShowTellsTheHostAndLoginNeedsTheAgreement) {
    SetConfig("null");
    sdktest::Drain();
    Open();
    ASSERT_NE(scene, nullptr);
    const android::Call* hide = host.Last("pl_jsbridge_callbridge");
    ASSERT_NE(hide, nullptr);
    ASSERT_FALSE(hide->args.empty());
    EXPECT_NE(hide->args[0].find(R"("cmd":"hideenginesplash")"), std::string::npos) << hide->args[0];

    auto* view = scene->Component<ui::vw_loadingscene>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->c1->selectedIndex(), 0);
    // Index 0 of the tick box is the ticked state: the first click below moves it to 1, and at 1
    // the login is refused.
    EXPECT_EQ(view->btnSelect1->c1->selectedIndex(), 0);

    // Agreement links.
    view->btnProtocol->onClick().Call();
    view->btnConceal->onClick().Call();
    EXPECT_EQ(ArgsOf("pl_jsbridge_openAgreement"), (std::vector<std::string>{"1", "2"}));

    // Untick, then try to enter: only the host toast.
    view->btnSelect1->onClick().Call();
    EXPECT_EQ(view->btnSelect1->c1->selectedIndex(), 1);
    // The total number of host calls is compared, not just the toasts, so a refused login that
    // also told the host something else would fail here.
    const std::size_t callsBefore = host.Calls().size();
    view->btnLogin->onClick().Call();
    ASSERT_EQ(host.Calls().size(), callsBefore + 1);
    EXPECT_EQ(host.Calls().back().method, "pl_jsbridge_showtoast");
    EXPECT_EQ(ArgsOf("pl_jsbridge_showtoast"),
              (std::vector<std::string>{"请先同意用户协议，隐私协议才能进入游戏哦"}));
    EXPECT_EQ(view->btnSelect1->c1->selectedIndex(), 1);
    EXPECT_EQ(view->c1->selectedIndex(), 0);

    // Tick again: entering shows no toast.
    view->btnSelect1->onClick().Call();
    view->btnLogin->onClick().Call();
    // The count is still the one toast of the refused attempt; the second login added none.
    EXPECT_EQ(host.Count("pl_jsbridge_showtoast"), 1);
}

}  // namespace
