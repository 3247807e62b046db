/*
 * Checks the Android bridge's ad calls from both ends: the JSON text and log line that leave for
 * the host, and what the host's answers do to the game. A test makes a bridge call, has the
 * scripted host send a reply for the same slot code, then looks at the callbacks, queued events,
 * network sends and log. The reply tests run from two parallel tables, one of ad kinds and one of
 * reply words, joined by column index. The loaded-ad queries need no reply message, since the host
 * returns their value from the call itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameRemoteData.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using namespace game;
using engine::LogLevel;

class AndroidBridgeAds : public adtest::AdFixture {};

// ---- the JSON text of every ad call

struct CallCase {
    const char* name;
    std::function<void(PlatformBridgeForAndroid&)> call;
    std::string method;
    // Compared as text, so key order, the decimals of a number and an explicit null all count, not
    // just the parsed values.
    std::string json;
    // Only the start of the line; the test appends json and looks for the whole text at info
    // level.
    std::string log;  // the info line that goes with the call
};

using adtest::Request;

TEST_F(AndroidBridgeAds, EveryAdCallSendsItsJson) {
    // The interstitial request carries the account's figures and the mirror's video count.
    fw::App::RegisterModule(std::make_unique<adtest::MemoryData>());
    // The two counts differ so that a swap would show: the mirror's 12 must come out as
    // "videoCount" and the account's 3 as "gamelevel" in the ShowInterstitial case.
    auto mirror = std::make_shared<GameRemoteData>();
    mirror->VideoCount = 12;
    fw::App::Module<fw::IDataManager>()->SetRuntimeData<GameRemoteData>(RuntimeDataKey::RemoteData, mirror);
    PL::Account()->SetTodayVideoCount(3);  // the average eCPM is 29.9 from the account's set-up

    const std::vector<CallCase> cases = {
        {"LoadBanner", [](auto& b) { b.LoadBannerAd(Request<BannerAdInfo>("b-1")); },
         "pl_jsbridge_loadbannerad", R"({"id":"b-1"})", "PlatformBridgeForAndroid::LoadBannerAd->加载广告: "},
        {"LoadInterstitial", [](auto& b) { b.LoadInterstitialAd(Request<InterstitialAdInfo>("i-1")); },
         "pl_jsbridge_loadinterstitialad", R"({"id":"i-1"})",
         "PlatformBridgeForAndroid::LoadInterstitialAd->加载广告: "},
        {"LoadReward", [](auto& b) { b.LoadRewardVideoAd(Request<RewardAdInfo>("r-1")); },
         "pl_jsbridge_loadrewardvideoad", R"({"id":"r-1"})",
         "PlatformBridgeForAndroid::LoadRewardVideoAd->加载广告: "},
        {"LoadRewardWithAnEmptyCode", [](auto& b) { b.LoadRewardVideoAd(Request<RewardAdInfo>("")); },
         "pl_jsbridge_loadrewardvideoad", R"({"id":""})",
         "PlatformBridgeForAndroid::LoadRewardVideoAd->加载广告: "},
        {"LoadFullVideo", [](auto& b) { b.LoadFullScreenVideoAd(Request<FullVideoAdInfo>("f-1")); },
         "pl_jsbridge_loadfullscreenvideo", R"({"id":"f-1"})",
         "PlatformBridgeForAndroid::LoadFullScreenVideoAd->加载广告: "},
        {"LoadExpress", [](auto& b) { b.LoadExpressAd(Request<ExpressAdInfo>("e-1")); },
         "pl_jsbridge_loadexpressad", R"({"id":"e-1"})",
         "PlatformBridgeForAndroid::LoadExpressAd->加载广告: "},
        {"ShowBanner",
         [](auto& b) {
             auto info = Request<BannerAdInfo>("b-1");
             info->Top = 120;
             b.ShowBannerAd(info);
         },
         "pl_jsbridge_showbannerad", R"({"id":"b-1","top":120})",
         "PlatformBridgeForAndroid::ShowBannerAd->播放广告: "},
        {"ShowInterstitial",
         [](auto& b) {
             auto info = Request<InterstitialAdInfo>("i-1");
             info->ForceShow = true;
             b.ShowInterstitialAd(info);
         },
         "pl_jsbridge_showinterstitialad",
         R"({"id":"i-1","sixart":29.9,"forceShow":true,"gamelevel":3,"videoCount":12})",
         "PlatformBridgeForAndroid::ShowInterstitialAd->播放广告: "},
        {"ShowSplash",
         [](auto& b) {
             // Type stays unset and is still sent, as 0. MinEcpm is a fraction field, so 200 is
             // written 200.0, while the whole-number Delay is written 3.
             auto info = Request<SplashAdInfo>("s-1");
             info->MinEcpm = 200;
             info->Delay = 3;
             b.ShowSplashAd(info);
         },
         "pl_jsbridge_showsplashad", R"({"id":"s-1","minEcpm":200.0,"sixart":29.9,"type":0,"delay":3})",
         "PlatformBridgeForAndroid::ShowSplashAd->播放广告: "},
        {"ShowSplashShortestFloat",
         [](auto& b) {
             auto info = Request<SplashAdInfo>("s-1");
             // 3.33f is not exactly 3.33; widened to double it would print as 3.3299999 and more
             // digits. The expected text is the shortest one that gives the same float back.
             info->MinEcpm = 3.33f;
             info->Type = 1;
             b.ShowSplashAd(info);
         },
         "pl_jsbridge_showsplashad", R"({"id":"s-1","minEcpm":3.33,"sixart":29.9,"type":1,"delay":0})",
         "PlatformBridgeForAndroid::ShowSplashAd->播放广告: "},
        {"ShowReward",
         [](auto& b) {
             auto info = Request<RewardAdInfo>("r-1");
             // The message is left unset and must appear as null; the key is not dropped.
             info->Title = "看视频领红包";
             b.ShowRewardedVideoAd(info);
         },
         "pl_jsbridge_showrewardvideo", R"({"id":"r-1","title":"看视频领红包","message":null})",
         "PlatformBridgeForAndroid::createRewardedVideoAd->播放视频广告: "},
        {"ShowFullVideo", [](auto& b) { b.ShowFullScreenVideo(Request<FullVideoAdInfo>("f-1")); },
         "pl_jsbridge_showfullscreenvideo", R"({"id":"f-1"})",
         "PlatformBridgeForAndroid::ShowFullScreenVideo->播放广告: "},
        {"ShowExpress",
         [](auto& b) {
             auto info = Request<ExpressAdInfo>("e-1");
             info->Top = 640;
             b.ShowExpressAd(info);
         },
         "pl_jsbridge_showexpressad", R"({"id":"e-1","scaleX":0.0,"scaleY":0.0,"top":640})",
         "PlatformBridgeForAndroid::ShowExpressAd->播放广告: "},
        {"ShowExpressScaled",
         [](auto& b) {
             auto info = Request<ExpressAdInfo>("e-1");
             // 0.9f has no exact binary form and 1.25f has one, so the pair covers both a rounded
             // and an exact scale. Top is left at 0 here, the reverse of the case above.
             info->ScaleX = 0.9f;
             info->ScaleY = 1.25f;
             b.ShowExpressAd(info);
         },
         "pl_jsbridge_showexpressad", R"({"id":"e-1","scaleX":0.9,"scaleY":1.25,"top":0})",
         "PlatformBridgeForAndroid::ShowExpressAd->播放广告: "},
        {"HideBanner", [](auto& b) { b.HideBannerAd(Request<BannerAdInfo>("b-1")); },
         "pl_jsbridge_closebannerad", R"({"id":"b-1"})",
         "PlatformBridgeForAndroid::HideBannerAd->关闭广告: "},
        {"HideEveryBanner", [](auto& b) { b.HideBannerAd(nullptr); }, "pl_jsbridge_closebannerad", "{}",
         "PlatformBridgeForAndroid::HideBannerAd->关闭广告: "},
        {"HideExpress", [](auto& b) { b.HideExpressAd(Request<ExpressAdInfo>("e-1")); },
         "pl_jsbridge_closeexpressad", R"({"id":"e-1"})",
         "PlatformBridgeForAndroid::HideExpressAd->关闭广告: "},
        {"HideEveryExpress", [](auto& b) { b.HideExpressAd(nullptr); }, "pl_jsbridge_closeexpressad", "{}",
         "PlatformBridgeForAndroid::HideExpressAd->关闭广告: "},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls and log are emptied for each case, so the single call and the log line checked
        // below can only come from this case.
        host.ClearCalls();
        world.log.Clear();
        c.call(*android);
        // An assertion that stops the test, because the next line reads element 0.
        ASSERT_EQ(host.Calls().size(), 1u);
        const android::Call& call = host.Calls()[0];
        EXPECT_EQ(call.className, "com.plumo.rozovaz.bridge.NativeBridge");
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.kind, android::CallKind::Void);
        EXPECT_EQ(call.args, std::vector<std::string>{c.json});
        EXPECT_TRUE(world.log.Has(LogLevel::Info, c.log + c.json));
    }
}

// HideBannerAd and HideExpressAd are left out on purpose: for them null is a valid request meaning
// every slot, and they send "{}". A new ad call that refuses null belongs in this list.
TEST_F(AndroidBridgeAds, NullRequestsAreRefusedAndNothingIsSent) {
    const std::vector<std::function<void(PlatformBridgeForAndroid&)>> calls = {
        [](auto& b) { b.LoadBannerAd(nullptr); },        [](auto& b) { b.ShowBannerAd(nullptr); },
        [](auto& b) { b.LoadInterstitialAd(nullptr); },  [](auto& b) { b.ShowInterstitialAd(nullptr); },
        [](auto& b) { b.ShowSplashAd(nullptr); },        [](auto& b) { b.LoadRewardVideoAd(nullptr); },
        [](auto& b) { b.ShowRewardedVideoAd(nullptr); }, [](auto& b) { b.LoadFullScreenVideoAd(nullptr); },
        [](auto& b) { b.ShowFullScreenVideo(nullptr); }, [](auto& b) { b.LoadExpressAd(nullptr); },
        [](auto& b) { b.ShowExpressAd(nullptr); },
    };
    for (const auto& call : calls) call(*android);
    EXPECT_TRUE(host.Calls().empty());
    // One error per call, so the expected number follows the list when a call is added.
    EXPECT_EQ(world.log.Count("PlatformBridgeForAndroid参数不能为null"), static_cast<int>(calls.size()));
    // The refusal must come before the bridge registers a reply callback, not just before it calls
    // the host.
    EXPECT_FALSE(world.log.Contains("NativeListener::AddCallBack->"));
}

// ---- what each reply word does, per ad kind

// Every callback of a request, recorded by name.
struct Heard {
    // In the order the callbacks ran. Several requests armed from one Heard add to the same list.
    std::vector<std::string> names;

    // The callbacks keep a pointer to this Heard, so it must stay where it is and outlive any
    // reply that can still reach the request.
    template <class Info>
    std::shared_ptr<Info> Arm(std::string code) {
        return adtest::Armed<Info>(
            std::move(code), [this](const char* name) { names.push_back(name); },
            [this](const AdPlayInfo& played) {
                // The cast drops the fraction: an ecpm of 42.5 is recorded as "AdPlayInfo(42)".
                names.push_back("AdPlayInfo(" + std::to_string(static_cast<int>(played.ecpm)) + ")");
            });
    }
};

struct Kind {
    const char* name;
    // The start of a reply message; the slot code and the word in brackets follow, as in
    // "pl_jsbridge_loadbannerback_slot-0(success)".
    const char* loadReply;
    const char* showReply;
    const char* impressionError;  // the error line of a text that is neither a word nor an impression
    // Both functions arm a new request from the given Heard under the given code, then pass it to
    // the bridge, so a row of the table can treat the five kinds alike.
    std::function<void(PlatformBridgeForAndroid&, Heard&, const std::string&)> load;
    std::function<void(PlatformBridgeForAndroid&, Heard&, const std::string&)> show;
};

// The order is fixed by WordRow::cells, and ReplyWordsByKind also relies on banner being index 0
// and reward index 2. Adding or moving a kind means changing the cells and those index checks too.
const Kind kKinds[] = {
    {"banner", "pl_jsbridge_loadbannerback_", "pl_jsbridge_showbannerback_",
     "PlatformBridgeForAndroid::ShowBannerAd::default->",
     [](auto& b, Heard& h, const std::string& c) { b.LoadBannerAd(h.Arm<BannerAdInfo>(c)); },
     [](auto& b, Heard& h, const std::string& c) { b.ShowBannerAd(h.Arm<BannerAdInfo>(c)); }},
    {"interstitial", "pl_jsbridge_loadinterstitialback_", "pl_jsbridge_showinterstitialback_",
     "PlatformBridgeForAndroid::ShowInterstitialAd::default->",
     [](auto& b, Heard& h, const std::string& c) { b.LoadInterstitialAd(h.Arm<InterstitialAdInfo>(c)); },
     [](auto& b, Heard& h, const std::string& c) { b.ShowInterstitialAd(h.Arm<InterstitialAdInfo>(c)); }},
    {"reward", "pl_jsbridge_loadrewardvideoback_", "pl_jsbridge_showrewardvideoback_",
     "PlatformBridgeForAndroid::showRewardedVideoAd::default->",
     [](auto& b, Heard& h, const std::string& c) { b.LoadRewardVideoAd(h.Arm<RewardAdInfo>(c)); },
     [](auto& b, Heard& h, const std::string& c) { b.ShowRewardedVideoAd(h.Arm<RewardAdInfo>(c)); }},
    {"fullvideo", "pl_jsbridge_loadfullscreenvideoback_", "pl_jsbridge_showfullscreenvideoback_",
     "PlatformBridgeForAndroid::ShowFullScreenVideo::default->",
     [](auto& b, Heard& h, const std::string& c) { b.LoadFullScreenVideoAd(h.Arm<FullVideoAdInfo>(c)); },
     [](auto& b, Heard& h, const std::string& c) { b.ShowFullScreenVideo(h.Arm<FullVideoAdInfo>(c)); }},
    {"express", "pl_jsbridge_loadexpressback_", "pl_jsbridge_showexpressback_",
     "PlatformBridgeForAndroid::ShowExpressAd::default->",
     [](auto& b, Heard& h, const std::string& c) { b.LoadExpressAd(h.Arm<ExpressAdInfo>(c)); },
     [](auto& b, Heard& h, const std::string& c) { b.ShowExpressAd(h.Arm<ExpressAdInfo>(c)); }},
};

// An impression report as the host sends it in place of a reply word. It has no "isPreLoad" key,
// which lets a later test check the value used when that is absent.
constexpr const char* kImpression =
    R"({"cmd":"reportpkgname","sourceId":"gdt","ecpm":42.5,"adSourceType":1,"adCodeId":"c9","isClick":true})";

// One row per reply; one cell per kind, in the order banner, interstitial, reward, full-screen video,
// express. A cell lists what happens, comma-separated: the callbacks that run, "802" for the queued
// preload event, "showing" for the banner's showing flag, "report" for an impression report sent to the
// game server, "error" for the logged read error (the rewarded video adds its toast), "-" for nothing.
struct WordRow {
    // Chooses both the bridge call made first and the prefix of the reply, so a load word is only
    // tried after a load and a show word after a show.
    bool load;  // a load reply; else a show reply
    const char* param;
    // The text must follow the order in which the test collects things: 802, callbacks, showing,
    // report, error. That is not the order in time, so "AdPlayInfo(42),report" does not by itself
    // show which came first.
    const char* cells[5];
};

// Load and show replies differ on unknown text: a load reply ignores it, while a show reply logs
// the read error. Valid JSON with another "cmd" is ignored without an error, but an impression
// whose ecpm is "high" cannot be read and counts as one.
const WordRow kWords[] = {
    {true, "success", {"LoadSuccess", "LoadSuccess", "802,LoadSuccess", "LoadSuccess", "-"}},
    {true, "fail", {"LoadFail", "LoadFail", "LoadFail", "LoadFail", "LoadFail"}},
    {true, "error", {"LoadFail", "LoadFail", "LoadFail", "LoadFail", "LoadFail"}},
    {true, "start", {"-", "-", "-", "-", "-"}},
    {true, "repeat", {"-", "-", "-", "-", "-"}},
    {true, "loaded", {"-", "-", "-", "-", "-"}},
    {true, "", {"-", "-", "-", "-", "-"}},
    {false, "click", {"Click", "Click", "Click", "Click", "Click"}},
    {false, "start", {"showing", "Start", "Start", "Start", "Start"}},
    {false, "end", {"error", "End", "End", "End", "End"}},
    {false, "close", {"error", "error", "Close", "Close", "Close"}},
    {false, "error", {"Error", "Error", "Error", "Error", "Error"}},
    {false, "skip", {"error", "error", "-", "Skip", "error"}},
    {false, "reward", {"error", "error", "Reward", "error", "error"}},
    {false, "loading", {"error", "error", "-", "-", "error"}},
    {false, "hello", {"error", "error", "error", "error", "error"}},
    {false, "", {"error", "error", "error", "error", "error"}},
    {false, kImpression, {"report", "report", "AdPlayInfo(42),report", "report", "report"}},
    {false, R"({"cmd":"other","ecpm":3})", {"-", "-", "-", "-", "-"}},
    {false, R"({"cmd":"reportpkgname","ecpm":"high"})", {"error", "error", "error", "error", "error"}},
};

// An empty list becomes "-", the table's mark for nothing; {"802", "LoadSuccess"} becomes
// "802,LoadSuccess".
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : ",") + p;
    return text.empty() ? "-" : text;
}

// Each row is tried on all five kinds: arm a request, note the counters, send one reply, then turn
// whatever changed into a text to compare with the cell.
TEST_F(AndroidBridgeAds, ReplyWordsByKind) {
    HttpNetSetting::SetSecretKey("payload-key");
    sdktest::EventLog preloaded(fw::PL_PRELOAD_OVER);
    int row = 0;
    for (const WordRow& word : kWords) {
        for (int k = 0; k < 5; ++k) {
            const Kind& kind = kKinds[k];
            SCOPED_TRACE(std::string(word.load ? "load " : "show ") + kind.name + " <" + word.param + ">");
            // A new code per row keeps rows apart. The bridge may still hold callbacks of an
            // earlier row, whose Heard is gone, and a reply to the new code cannot reach them.
            // Kinds can share a code because their reply prefixes differ.
            const std::string code = "slot-" + std::to_string(row);
            Heard heard;
            (word.load ? kind.load : kind.show)(*android, heard, code);
            // Network, log, host and event log live through the whole table, so the checks compare
            // with these starting counts instead of expecting totals.
            const int reports = static_cast<int>(net->sent.size());
            const int errors = world.log.Count(kind.impressionError);
            const int toasts = host.Count("pl_jsbridge_showtoast");
            const int events = preloaded.Count();

            // Steps a frame and drains the event queue before returning, so both direct callbacks
            // and the queued preload event have happened by the next line.
            HostSends(std::string(word.load ? kind.loadReply : kind.showReply) + code + "(" + word.param +
                      ")");

            std::vector<std::string> happened;
            if (preloaded.Count() > events) {
                happened.push_back("802");
                // The event's argument is the bare slot code held as std::string; another type
                // would make any_cast throw.
                EXPECT_EQ(std::any_cast<std::string>(preloaded.Args().back()), code);
            }
            for (const std::string& name : heard.names) happened.push_back(name);
            // Asked with a newly made request: the flag is found by slot code, not by the request
            // object that was shown.
            if (k == 0 && android->IsBannerAdShowing(Request<BannerAdInfo>(code)))
                happened.push_back("showing");
            if (static_cast<int>(net->sent.size()) > reports) {
                happened.push_back("report");
                EXPECT_EQ(net->sent.back().path, "adInfo");
            }
            if (world.log.Count(kind.impressionError) > errors) {
                happened.push_back("error");
                // Counted against the toasts before this reply: the rewarded video, index 2, must
                // add exactly one, and the other kinds none.
                EXPECT_EQ(host.Count("pl_jsbridge_showtoast") - toasts, k == 2 ? 1 : 0);
            }
            EXPECT_EQ(Join(happened), word.cells[k]);
        }
        ++row;
    }
    EXPECT_EQ(host.Last("pl_jsbridge_showtoast")->args, std::vector<std::string>{"视频加载中，请稍等哦~"});
}

TEST_F(AndroidBridgeAds, TheImpressionReachesTheRewardCallbackBeforeTheReport) {
    HttpNetSetting::SetSecretKey("payload-key");
    std::vector<std::string> order;
    auto info = Request<RewardAdInfo>("r-1");
    info->AdPlayInfo = [&](const AdPlayInfo& played) {
        // The number of sends at the moment of the callback is written into the entry.
        // "callback:gdt:0" means the report had not gone out yet; with the order reversed it would
        // end in 1.
        order.push_back("callback:" + played.sourceId.value_or("") + ":" + std::to_string(net->sent.size()));
    };
    android->ShowRewardedVideoAd(info);
    HostSends(std::string("pl_jsbridge_showrewardvideoback_r-1(") + kImpression + ")");
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"callback:gdt:0"});
    const lang::json::Json& body = net->sent[0].body;
    EXPECT_EQ(body["ecpm"], 42.5);
    EXPECT_EQ(body["adCodeId"], "c9");
    EXPECT_EQ(body["isClick"], true);
    // Not in the host's text, so the report has to fill it in as false.
    EXPECT_EQ(body["isPreLoad"], false);
}

// ---- which request hears a slot's answers

TEST_F(AndroidBridgeAds, OnlyTheLatestRequestOfAKindAndSlotIsAnswered) {
    // Subscribed before the replies are sent, so the count below covers all of them. Two loads of
    // r-1 must still give a single event for the one reply.
    sdktest::EventLog preloaded(fw::PL_PRELOAD_OVER);
    Heard first, second, other, shower, secondShower;
    android->LoadRewardVideoAd(first.Arm<RewardAdInfo>("r-1"));
    android->LoadRewardVideoAd(second.Arm<RewardAdInfo>("r-1"));
    android->LoadRewardVideoAd(other.Arm<RewardAdInfo>("r-2"));
    HostSends("pl_jsbridge_loadrewardvideoback_r-1(success)");
    EXPECT_TRUE(first.names.empty());
    EXPECT_EQ(second.names, std::vector<std::string>{"LoadSuccess"});
    EXPECT_TRUE(other.names.empty());
    ASSERT_EQ(preloaded.Count(), 1);
    EXPECT_EQ(std::any_cast<std::string>(preloaded.Args()[0]), "r-1");

    // A show takes over the slot's load answers as well.
    android->LoadInterstitialAd(first.Arm<InterstitialAdInfo>("i-1"));
    android->ShowInterstitialAd(shower.Arm<InterstitialAdInfo>("i-1"));
    android->ShowInterstitialAd(secondShower.Arm<InterstitialAdInfo>("i-1"));
    // first is used again for another kind, so its list is emptied to hold only what the
    // interstitial replies add.
    first.names.clear();
    HostSends("pl_jsbridge_loadinterstitialback_i-1(fail)");
    HostSends("pl_jsbridge_showinterstitialback_i-1(end)");
    EXPECT_TRUE(first.names.empty());
    EXPECT_TRUE(shower.names.empty());
    // The latest show hears both replies: the load failure, though it never asked for a load, and
    // its own end.
    EXPECT_EQ(secondShower.names, (std::vector<std::string>{"LoadFail", "End"}));

    // A full-screen video show leaves the slot's load answers where they were.
    Heard loader, fullShower;
    // The opposite of the interstitial case above: the load request keeps its own callback after
    // the show, so the two kinds must not be merged into one rule.
    android->LoadFullScreenVideoAd(loader.Arm<FullVideoAdInfo>("f-1"));
    android->ShowFullScreenVideo(fullShower.Arm<FullVideoAdInfo>("f-1"));
    HostSends("pl_jsbridge_loadfullscreenvideoback_f-1(success)");
    EXPECT_EQ(loader.names, std::vector<std::string>{"LoadSuccess"});
    EXPECT_TRUE(fullShower.names.empty());
}

// A flag goes up on the host's "start" reply and comes down as soon as HideBannerAd is called,
// with no reply needed.
TEST_F(AndroidBridgeAds, BannerShowingFlagsAreKeptHere) {
    auto top = Request<BannerAdInfo>("b-top");
    auto bottom = Request<BannerAdInfo>("b-bottom");
    EXPECT_FALSE(android->IsBannerAdShowing(top));
    // Null asks whether any banner is showing.
    EXPECT_FALSE(android->IsBannerAdShowing(nullptr));
    android->ShowBannerAd(top);
    android->ShowBannerAd(bottom);
    HostSends("pl_jsbridge_showbannerback_b-top(start)");
    HostSends("pl_jsbridge_showbannerback_b-bottom(start)");
    EXPECT_TRUE(android->IsBannerAdShowing(top));
    EXPECT_TRUE(android->IsBannerAdShowing(nullptr));

    android->HideBannerAd(top);
    EXPECT_FALSE(android->IsBannerAdShowing(top));
    // Hiding one slot must leave the other's flag up; only the null request below clears them all.
    EXPECT_TRUE(android->IsBannerAdShowing(bottom));
    android->HideBannerAd(nullptr);
    EXPECT_FALSE(android->IsBannerAdShowing(bottom));
    EXPECT_FALSE(android->IsBannerAdShowing(nullptr));
    // The slot hide names its code, and the hide of every banner sends an empty object.
    EXPECT_EQ(ArgsOf("pl_jsbridge_closebannerad"), (std::vector<std::string>{R"({"id":"b-top"})", "{}"}));
    // The flags never cross to the host.
    EXPECT_EQ(host.Count("pl_jsbridge_bannerloadedinfo"), 0);
}

// ---- the loaded-ad lists

TEST_F(AndroidBridgeAds, LoadedAdListsAreReadFromTheHost) {
    struct Query {
        const char* method;
        const char* log;
        // An empty optional means the host's answer could not be read as a list, which is distinct
        // from a list with no ads.
        std::function<std::optional<std::vector<AdPlayInfo>>(PlatformBridgeForAndroid&)> ask;
    };
    const Query queries[] = {
        {"pl_jsbridge_bannerloadedinfo", "PlatformBridgeForAndroid::GetBannerLoadedInfo->加载广告广告: ",
         [](auto& b) { return b.GetBannerLoadedInfo(); }},
        {"pl_jsbridge_interstitialloadedinfo",
         "PlatformBridgeForAndroid::GetInterstitialLoadedInfo->加载广告广告: ",
         [](auto& b) { return b.GetInterstitialLoadedInfo(); }},
        {"pl_jsbridge_splashloadedinfo", "PlatformBridgeForAndroid::GetSplashLoadedInfo->加载广告广告: ",
         [](auto& b) { return b.GetSplashLoadedInfo(); }},
        {"pl_jsbridge_getrewardloadedinfo", "PlatformBridgeForAndroid::getRewardLoadedInfo->加载广告广告: ",
         [](auto& b) { return b.GetRewardLoadedInfo(); }},
        {"pl_jsbridge_expressloadedinfo", "PlatformBridgeForAndroid::GetExpressLoadedInfo->加载广告广告: ",
         [](auto& b) { return b.GetExpressLoadedInfo(); }},
    };
    // The second entry is deliberately uneven: its key is in capitals, its number is a string and
    // it has an unknown key. It must still read as ecpm 7 with code "b".
    const std::string list = R"([{"ecpm":12.5,"adCodeId":"a"},{"ECPM":"7","adCodeId":"b","extra":1}])";
    for (const Query& q : queries) {
        SCOPED_TRACE(q.method);
        host.Returns(q.method, list);
        std::optional<std::vector<AdPlayInfo>> loaded = q.ask(*android);
        // Stops the test here, since the lines below look inside the optional and index both
        // entries.
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->size(), 2u);
        EXPECT_EQ((*loaded)[0].ecpm, 12.5);
        EXPECT_EQ((*loaded)[1].ecpm, 7);
        EXPECT_EQ((*loaded)[1].adCodeId, "b");
        // The log holds the host's raw text, not a rewritten form of the parsed list.
        EXPECT_TRUE(world.log.Has(LogLevel::Info, q.log + list));
        EXPECT_EQ(host.Last(q.method)->kind, android::CallKind::String);
        EXPECT_TRUE(host.Last(q.method)->args.empty());

        // Three answers that must all give an empty optional without throwing: no value at all,
        // text that is not JSON, and valid JSON that is an object where an array is expected.
        host.Returns(q.method, std::nullopt);
        EXPECT_EQ(q.ask(*android), std::nullopt);
        host.Returns(q.method, "{not json");
        EXPECT_EQ(q.ask(*android), std::nullopt);
        host.Returns(q.method, R"({"ecpm":1})");
        EXPECT_EQ(q.ask(*android), std::nullopt);
    }
}

}  // namespace
