#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "sdk/bridge/PlatformBridgeForEditor.h"
#include "sdk/config/PLConfig.h"
#include "sdk/facade/PLCommonConfig.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using namespace game;
using adtest::Request;
using engine::LogLevel;

class EditorBridge : public adtest::AdFixture {
protected:
    // The raw pointer is taken before the move, because Install receives the ownership. It stays
    // usable only as long as this bridge remains installed.
    EditorBridge() {
        world.Spawn<adtest::AppTicker>("Launcher");
        auto bridge = std::make_unique<PlatformBridgeForEditor>();
        editor = bridge.get();
        Facade()->Install(std::move(bridge));
    }
    // Runs after every test in the fixture, so each of them also proves that no host call was
    // made, without having to say so.
    ~EditorBridge() override { EXPECT_TRUE(host.Calls().empty()) << "the editor has no host to call"; }

    double Now() const { return engine::Time::timeAsDouble(); }

    // Not owned. It gives access to the concrete type for calls the tests do not make through the
    // interface.
    PlatformBridgeForEditor* editor = nullptr;
};

TEST_F(EditorBridge, InitCompletesOnceAfterAShortDelayAndGivesTheConfigurationOnce) {
    // The delay is only known to lie within a range, so several runs sample it instead of trusting
    // a single one.
    for (int run = 0; run < 8; ++run) {
        sdktest::EventLog configured(fw::PL_VKSCONFIG_SUCCESS);
        // A list of times rather than a flag, so a second completion in the same run shows up as a
        // second entry.
        std::vector<double> completedAt;
        std::shared_ptr<PLGlobalData> data;
        const double start = Now();
        // A separate bridge for each run, not the installed one. It is declared outside the
        // callback and lives through RunFor, so it still exists when its timer fires.
        PlatformBridgeForEditor bridge;
        bridge.init([&](std::shared_ptr<PLGlobalData> globalData) {
            completedAt.push_back(Now() - start);
            data = globalData;
        });
        // Longer than the latest permitted completion, about 1.016 seconds, which leaves time for
        // a wrong second call to appear.
        world.RunFor(1.5);
        sdktest::Drain();
        ASSERT_EQ(completedAt.size(), 1u);
        EXPECT_GE(completedAt[0], 0.020);
        EXPECT_LE(completedAt[0], 0.999 + 1.0 / 60.0);  // the timer fires on the first frame past it
        ASSERT_TRUE(data);
        EXPECT_EQ(data->gameName, "纸鹤飞舞");
        EXPECT_EQ(data->marketingPlatform, "开发者电脑");
        EXPECT_EQ(data->channelCode, -1);
        EXPECT_EQ(configured.Count(), 1);
        ASSERT_TRUE(PL::PLConfig()->ConfigJObject());
        EXPECT_TRUE(PL::PLConfig()->ConfigJObject()->contains("rewardads"));
    }
    EXPECT_FALSE(world.log.Contains("NativeListener::AddCallBack->"));
}

// Each answer is turned into text so that booleans, strings and optional objects of different
// types fit one table and one comparison.
struct Answer {
    const char* operation;
    std::function<std::string(IPlatformBridge&)> ask;
    const char* expected;
};

std::string Text(bool b) { return b ? "true" : "false"; }
// Tells only whether a value is present. The content is not looked at, so it suits the rows that
// expect null.
template <class T>
std::string Null(const std::optional<T>& v) { return v ? "value" : "null"; }

TEST_F(EditorBridge, AnswersLocally) {
    // The clipboard row puts its answer in brackets to keep an empty string apart from a missing
    // one: the first gives [] and the second [null].
    const std::vector<Answer> answers = {
        {"GetPackInfo", [](IPlatformBridge& b) { return Null(b.GetPackInfo("com.x")); }, "null"},
        {"CallBridgeDirect", [](IPlatformBridge& b) { return Null(b.CallBridgeDirect(std::make_shared<CallBridgeInfo>())); }, "null"},
        {"GetClipboardData", [](IPlatformBridge& b) { return "[" + b.GetClipboardData().value_or("null") + "]"; }, "[]"},
        {"JumpOtherApp", [](IPlatformBridge& b) { return Text(b.JumpOtherApp("1")); }, "true"},
        {"CheckAppInstall(list)", [](IPlatformBridge& b) { return Null(b.CheckAppInstall(std::vector<std::string>{"a"})); }, "null"},
        {"CheckAppInstall(name)", [](IPlatformBridge& b) { return Text(b.CheckAppInstall(std::string("a"))); }, "false"},
        {"CheckFileIsExist", [](IPlatformBridge& b) { return Text(b.CheckFileIsExist("/x")); }, "false"},
        {"IsHaveSim", [](IPlatformBridge& b) { return Text(b.IsHaveSim()); }, "true"},
        {"IsDevelepMode", [](IPlatformBridge& b) { return Text(b.IsDevelepMode()); }, "false"},
        {"GetLocalAPKFileInfo", [](IPlatformBridge& b) { return Null(b.GetLocalAPKFileInfo(0)); }, "null"},
        {"GetUserCity", [](IPlatformBridge& b) { return Null(b.GetUserCity()); }, "null"},
        {"IsAdUser", [](IPlatformBridge& b) { return Text(b.IsAdUser()); }, "true"},
        {"Logout", [](IPlatformBridge& b) { return Text(b.Logout()); }, "false"},
        {"IsShumengDangerUser", [](IPlatformBridge& b) { return Text(b.IsShumengDangerUser()); }, "false"},
        {"FeedBack", [](IPlatformBridge& b) { return Text(b.FeedBack()); }, "false"},
        {"IsBannerAdShowing", [](IPlatformBridge& b) { return Text(b.IsBannerAdShowing(Request<BannerAdInfo>("b"))); }, "false"},
        {"GetBannerLoadedInfo", [](IPlatformBridge& b) { return Null(b.GetBannerLoadedInfo()); }, "null"},
        {"GetInterstitialLoadedInfo", [](IPlatformBridge& b) { return Null(b.GetInterstitialLoadedInfo()); }, "null"},
        {"GetSplashLoadedInfo", [](IPlatformBridge& b) { return Null(b.GetSplashLoadedInfo()); }, "null"},
        {"GetRewardLoadedInfo", [](IPlatformBridge& b) { return Null(b.GetRewardLoadedInfo()); }, "null"},
        {"GetExpressLoadedInfo", [](IPlatformBridge& b) { return Null(b.GetExpressLoadedInfo()); }, "null"},
    };
    // Asked through the facade, so the table also proves that the installed bridge is the one game
    // code gets.
    for (const Answer& a : answers) EXPECT_EQ(a.ask(*PL::PlatformBridge()), a.expected) << a.operation;
    EXPECT_TRUE(editor->IsNetConnecting());
}

TEST_F(EditorBridge, LogsWhatItIsAskedAndNullRequestsLogAnEmptyClassName) {
    IPlatformBridge& b = *PL::PlatformBridge();
    b.ShowToast("你好");
    b.reportEventByShenCe("core_events_cy", R"({"a":1})");
    b.LoadBannerAd(Request<BannerAdInfo>("b-0"));
    b.ShowBannerAd(Request<BannerAdInfo>("b-0"));
    // A null request must still be logged and not dereferenced. Its line ends after the arrow and
    // the space, where a real request has its class name.
    b.HideBannerAd(nullptr);
    b.HideExpressAd(nullptr);
    b.HideExpressAd(Request<ExpressAdInfo>("e-0"));
    b.ShowSplashAd(Request<SplashAdInfo>("s-0"));
    b.LoadRewardVideoAd(Request<RewardAdInfo>("rv-0"));
    b.LoadFullScreenVideoAd(Request<FullVideoAdInfo>("f-0"));
    b.ShowFullScreenVideo(Request<FullVideoAdInfo>("f-1"));
    b.LoadExpressAd(Request<ExpressAdInfo>("e-1"));
    b.ShowExpressAd(Request<ExpressAdInfo>("e-2"));
    editor->LoadSplashAd(Request<SplashAdInfo>("s-1"));
    // What follows the arrow depends on the call: banner calls and HideExpressAd write the class
    // name of the request, while the other ad calls here write its id, such as rv-0.
    for (const char* line : {"PlatformBridgeForEditor::ShowToast->:你好",
                             R"(PlatformBridgeForEditor::reportEvent->打点数据上报:core_events_cy : {"a":1})",
                             "PlatformBridgeForEditor::LoadBannerAd-> BannerAdInfo",
                             "PlatformBridgeForEditor::ShowBannerAd-> BannerAdInfo",
                             "PlatformBridgeForEditor::HideBannerAd-> ",
                             "PlatformBridgeForEditor::HideExpressAd-> ",
                             "PlatformBridgeForEditor::HideExpressAd-> ExpressAdInfo",
                             "PlatformBridgeForEditor::ShowSplashAd-> s-0",
                             "PlatformBridgeForEditor::LoadRewardVideoAd-> rv-0",
                             "PlatformBridgeForEditor::LoadFullScreenVideoAd-> f-0",
                             "PlatformBridgeForEditor::ShowFullScreenVideo-> f-1",
                             "PlatformBridgeForEditor::LoadExpressAd-> e-1",
                             "PlatformBridgeForEditor::ShowExpressAd-> e-2",
                             "PlatformBridgeForEditor::LoadSplashAd-> s-1"})
        EXPECT_TRUE(world.log.Has(LogLevel::Info, line)) << line;
}

TEST_F(EditorBridge, ARewardedVideoEndsAfterTwelveSecondsWithTwoRecords) {
    HttpNetSetting::SetSecretKey("payload-key");
    sdktest::EventLog preloaded(fw::PL_PRELOAD_OVER);
    std::vector<std::string> heard;
    auto info = Request<RewardAdInfo>("rv-1");
    // Walks over pointers to the callback members so that all five get the same recorder. The name
    // is copied into each lambda by an init capture, since the loop variables end with each pass,
    // while the list is shared by reference.
    for (auto [slot, name] : {std::pair{&info->Start, "Start"}, {&info->Reward, "Reward"}, {&info->End, "End"},
                              {&info->Close, "Close"}, {&info->LoadSuccess, "LoadSuccess"}})
        *slot = [&heard, n = name] { heard.push_back(n); };
    // The value is cut to an integer to make the entry predictable: it reads "AdPlayInfo 0",
    // although the record sent over the network carries 200.
    info->AdPlayInfo = [&heard](const AdPlayInfo& played) {
        heard.push_back("AdPlayInfo " + std::to_string(static_cast<int>(played.ecpm)));
    };
    // Loading a rewarded video reports nothing back. LoadSuccess is wired up above and is absent
    // from the expected list.
    PL::PlatformBridge()->LoadRewardVideoAd(info);
    PL::PlatformBridge()->ShowRewardedVideoAd(info);
    EXPECT_TRUE(world.log.Has(
        LogLevel::Info, R"(PlatformBridgeForEditor::createRewardedVideoAd->播放视频广告: {"id":"rv-1"})"));
    // The two runs enclose the twelve seconds: nothing at 11.9, everything at 12.1. All callbacks
    // therefore arrive together at the end, Start included, and not spread over the playing time.
    world.RunFor(11.9);
    EXPECT_TRUE(heard.empty());
    world.RunFor(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "Reward", "End", "Close", "AdPlayInfo 0"}));
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].path, "adInfo");
    EXPECT_EQ(net->sent[0].body["ecpm"], 200.0);
    EXPECT_EQ(net->sent[0].body["adSourceType"], 1);
    sdktest::Drain();
    // Counted after the queue is drained, so an event still waiting for delivery could not slip
    // past this zero.
    EXPECT_EQ(preloaded.Count(), 0);
}

// Both requests start at the same moment and each has both callbacks set, so one that fires on the
// wrong request would be seen. At 2.9 seconds nothing has happened, at 3.1 the load has succeeded,
// and at 6.1 the shown one has closed.
TEST_F(EditorBridge, InterstitialsLoadInThreeSecondsAndCloseInSix) {
    std::vector<std::string> heard;
    auto shown = Request<InterstitialAdInfo>("i-0");
    shown->LoadSuccess = [&] { heard.push_back("shown:LoadSuccess"); };
    shown->Close = [&] { heard.push_back("shown:Close"); };
    auto loaded = Request<InterstitialAdInfo>("i-1");
    loaded->LoadSuccess = [&] { heard.push_back("loaded:LoadSuccess"); };
    loaded->Close = [&] { heard.push_back("loaded:Close"); };
    PL::PlatformBridge()->ShowInterstitialAd(shown);
    PL::PlatformBridge()->LoadInterstitialAd(loaded);
    world.RunFor(2.9);
    EXPECT_TRUE(heard.empty());
    world.RunFor(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded:LoadSuccess"});
    world.RunFor(3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded:LoadSuccess", "shown:Close"}));
    // Ten more seconds with no new entry show that neither timer repeats, and that the loaded ad
    // never closes because it was not shown.
    world.RunFor(10);
    EXPECT_EQ(heard.size(), 2u);
    // Unlike the rewarded video, an interstitial sends no record.
    EXPECT_TRUE(net->sent.empty());
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForEditor::ShowInterstitialAd-> i-0"));
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForEditor::LoadInterstitialAd-> i-1"));
}

TEST_F(EditorBridge, ALoginBindsTheDevelopmentRecordUnderTheAskedType) {
    sdktest::EventLog bound(fw::PL_LOGINPLATFORM_SUCCESS);
    std::shared_ptr<PlatformData> got;
    auto info = std::make_shared<LoginPlatformInfo>();
    info->PlatformType = "alipay";
    info->LoginSuccess = [&](std::shared_ptr<PlatformData> data) { got = data; };
    info->LoginError = [](int) { ADD_FAILURE() << "the editor's login never fails"; };
    PL::PlatformBridge()->LoginPlatform(info);
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "PlatformBridgeForEditor::LoginPL->"));
    // The result must not come inside the LoginPlatform call itself. Callers get it later, from a
    // timer that has fired by 1.1 seconds.
    EXPECT_FALSE(got);
    world.RunFor(1.1);
    sdktest::Drain();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->openId, PLCommonConfig::DebugPlatform.openId);
    EXPECT_EQ(got->type, "");
    // Compares pointers, not contents: the account keeps the very object the callback received,
    // filed under the type named in the request.
    EXPECT_EQ(PL::Account()->GetPlatformData("alipay"), got);
    EXPECT_EQ(bound.Count(), 1);
}

}  // namespace
