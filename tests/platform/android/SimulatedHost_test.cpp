/*
 * Drives the simulated phone as the game does: a call goes through JavaClass to the installed
 * SimulatedHost, which answers later with texts of the form name(parameter). An Inbox on the
 * object that gets these replies keeps each with its arrival time, and the tests read them back by
 * name. Replies need engine frames, so a test makes its calls, runs the world forward and then
 * looks. A profile loaded from a file sets results and delays; Patch changes it for one test and
 * has to come before the calls it should affect.
 */
#include "platform/android/SimulatedHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lang/Json.h"
#include "platform/android/JavaClass.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/World.h"

namespace {

using android::SimulatedHost;
using lang::json::Json;

// Stands where the game's reply listener stands, and keeps what arrives with the engine time.
class Inbox : public engine::Component {
public:
    struct Message {
        double at;
        std::string text;
    };
    std::vector<Message> messages;

    // The texts of the messages whose name starts with prefix.
    std::vector<std::string> Texts(const std::string& prefix = "") const {
        std::vector<std::string> texts;
        // rfind with start 0 can match only at the front, so this is a starts-with test; the empty
        // prefix matches all messages.
        for (const Message& m : messages)
            if (m.text.rfind(prefix, 0) == 0) texts.push_back(m.text);
        return texts;
    }
    // The parameters of the messages of one reply name, with JSON parameters shown as "{...}".
    std::vector<std::string> Words(const std::string& name) const {
        std::vector<std::string> words;
        for (const Message& m : messages) {
            // The bracket belongs to the match: without it slot-1 would also take the replies of
            // slot-10.
            if (m.text.rfind(name + "(", 0) != 0) continue;
            // Strips the name and both brackets: for clip(ok) the name has 4 letters and the text
            // 8, so this takes 8 - 4 - 2 = 2 letters from position 5, which is ok.
            std::string param = m.text.substr(name.size() + 1, m.text.size() - name.size() - 2);
            words.push_back(param.rfind("{", 0) == 0 ? "{...}" : param);
        }
        return words;
    }
    // index counts only parameters that begin like an object or an array, so words such as start
    // are passed over and 0 finds the first JSON one. With fewer than index + 1 of them the result
    // is nullopt.
    std::optional<Json> Param(const std::string& name, std::size_t index = 0) const {
        std::size_t seen = 0;
        for (const Message& m : messages) {
            if (m.text.rfind(name + "(", 0) != 0) continue;
            std::string param = m.text.substr(name.size() + 1, m.text.size() - name.size() - 2);
            if (param.rfind("{", 0) == 0 || param.rfind("[", 0) == 0)
                if (seen++ == index) return lang::json::Parse(param);
        }
        return std::nullopt;
    }
    // When the first message of that name arrived.
    double FirstAt(const std::string& name) const {
        for (const Message& m : messages)
            if (m.text.rfind(name + "(", 0) == 0) return m.at;
        // -1 stands for no such message and lies outside the ranges the timing tests accept.
        return -1;
    }

protected:
    // The handler name is one half of the address that replies go to; the object name given in the
    // fixture is the other.
    void Awake() override {
        RegisterMessage("OnNativeListener", [this](const std::string& text) {
            messages.push_back(Message{engine::Time::unscaledTimeAsDouble(), text});
        });
    }
};

// Each test gets its own world, host and inbox, and starts from the default profile without
// patches. bridge is built before the constructor body installs the host, so it has to look up the
// current host at the time of a call.
class SimulatedHostTest : public testing::Test {
protected:
    SimulatedHostTest() {
        // EXPECT and not ASSERT, because googletest's fatal checks cannot be used in a
        // constructor.
        EXPECT_TRUE(host.LoadProfileFile(SimulatedHost::DefaultProfilePath()));
        android::SetHost(&host);
        inbox = world.Spawn<Inbox>("NativeListenerSingleton");
    }

    void Call(const std::string& method, const std::string& arg) const { bridge.CallStatic(method, arg); }
    void Call(const std::string& method) const { bridge.CallStatic(method); }

    testsupport::World world;
    SimulatedHost host;
    android::JavaClass bridge{"com.plumo.rozovaz.bridge.NativeBridge"};
    Inbox* inbox = nullptr;
};

TEST_F(SimulatedHostTest, HandshakeAndRemoteConfiguration) {
    host.SetServerUrl("http://127.0.0.1:4567/");
    Call("pl_nativebridge_clientready");
    // The startup reply takes time: it is not there after 0.05 seconds and has come by 0.15, so a
    // caller cannot count on it in the same frame.
    world.RunFor(0.05);
    EXPECT_TRUE(inbox->messages.empty());
    world.RunFor(0.1);
    std::optional<Json> startup = inbox->Param("pl_jsbridge_clientreadyback");
    ASSERT_TRUE(startup);
    EXPECT_EQ((*startup)["gameserverurl"], "http://127.0.0.1:4567/");
    EXPECT_EQ((*startup)["gameid"], "10001");
    EXPECT_EQ((*startup)["apkChannelCode"], 0);

    Call("pl_jsbridge_getUserConfig");
    world.RunFor(0.5);
    std::optional<Json> config = inbox->Param("pl_jsbridge_userConfigBack");
    ASSERT_TRUE(config);
    EXPECT_EQ((*config)["rewardads"].size(), 6u);
    for (const char* key : {"interstitialads", "expressads", "bannerads", "splashads_hot",
                            "splashads_loading_max_time", "ForceVideoLevel", "interad_channel",
                            "interad_actclk", "alipay_fornewuser_open", "forcevideo_openwin", "abtest"})
        EXPECT_TRUE(config->contains(key)) << key;
    EXPECT_EQ(host.Count("pl_nativebridge_clientready"), 1);
    EXPECT_EQ(host.Last("pl_jsbridge_getUserConfig")->className, "com.plumo.rozovaz.bridge.NativeBridge");
}

TEST_F(SimulatedHostTest, RawTextsForTheFaultCases) {
    // The two Text settings are sent as they stand in place of the usual JSON, even when empty, so
    // the game can be fed replies it cannot parse.
    ASSERT_TRUE(host.Patch(R"({"startupText":"not json","remoteConfigText":"","startupSeconds":0})"));
    Call("pl_nativebridge_clientready");
    Call("pl_jsbridge_getUserConfig");
    world.RunFor(0.5);
    EXPECT_EQ(inbox->Texts(), (std::vector<std::string>{"pl_jsbridge_clientreadyback(not json)",
                                                        "pl_jsbridge_userConfigBack()"}));
}

// A refused load or patch must leave the current profile whole. Valid JSON is not enough: an array
// or a bare number is turned down just like broken text and a missing file.
TEST_F(SimulatedHostTest, ProfilesMustBeJsonObjects) {
    const std::string before = host.ProfileText();
    EXPECT_FALSE(host.LoadProfileText("[1,2]"));
    EXPECT_FALSE(host.LoadProfileText("{"));
    EXPECT_FALSE(host.Patch("3"));
    EXPECT_FALSE(host.LoadProfileFile("/nonexistent/profile.json"));
    EXPECT_EQ(host.ProfileText(), before);
    // A null in a patch removes the key instead of storing null, as in JSON Merge Patch.
    ASSERT_TRUE(host.Patch(R"({"remoteConfig":{"rewardads":null}})"));
    EXPECT_EQ(host.ProfileText().find("rewardads"), std::string::npos);
}

// ---- ads

TEST_F(SimulatedHostTest, LoadingASlot) {
    // Settings can be given for single slots, so rv-4 and rv-5 fail in two ways (replies fail and
    // error) while rv-0, left alone, loads.
    ASSERT_TRUE(
        host.Patch(R"({"ads":{"reward":{"slots":{"rv-4":{"load":"fail"},"rv-5":{"load":"nofill"}}}}})"));
    for (const char* code : {"rv-0", "rv-4", "rv-5"})
        Call("pl_jsbridge_loadrewardvideoad", R"({"id":")" + std::string(code) + "\"}");
    // The first load of rv-0 is still running, so this one is answered with repeat and starts no
    // second load: just one success follows.
    Call("pl_jsbridge_loadrewardvideoad", R"({"id":"rv-0"})");
    world.RunFor(0.5);
    EXPECT_EQ(inbox->Words("pl_jsbridge_loadrewardvideoback_rv-0"), std::vector<std::string>{"repeat"});
    world.RunFor(0.6);
    EXPECT_EQ(inbox->Words("pl_jsbridge_loadrewardvideoback_rv-0"),
              (std::vector<std::string>{"repeat", "success"}));
    EXPECT_EQ(inbox->Words("pl_jsbridge_loadrewardvideoback_rv-4"), std::vector<std::string>{"fail"});
    EXPECT_EQ(inbox->Words("pl_jsbridge_loadrewardvideoback_rv-5"), std::vector<std::string>{"error"});

    std::optional<std::string> loaded = bridge.CallStaticString("pl_jsbridge_getrewardloadedinfo");
    ASSERT_TRUE(loaded);
    std::optional<Json> list = lang::json::Parse(*loaded);
    ASSERT_TRUE(list && list->is_array());
    // Only the slot that loaded is listed; with none, as for interstitials below, the answer is an
    // empty array and not nullopt.
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]["adCodeId"], "rv-0");
    EXPECT_EQ((*list)[0]["ecpm"], 52.5);
    EXPECT_EQ((*list)[0]["adSourceType"], 1);
    EXPECT_EQ(bridge.CallStaticString("pl_jsbridge_interstitialloadedinfo"),
              std::optional<std::string>("[]"));
}

// Seen from the show call, start comes at about 0.2 seconds and close between 15.0 and 15.3. The
// ad must still be on screen at the first of these times and gone at the second, so both sides of
// its end are checked.
TEST_F(SimulatedHostTest, AVideoLastsItsTimeOnTheEngineClock) {
    Call("pl_jsbridge_loadrewardvideoad", R"({"id":"rv-0"})");
    world.RunFor(1.1);
    const double shown = engine::Time::unscaledTimeAsDouble();
    Call("pl_jsbridge_showrewardvideo", R"({"id":"rv-0","title":"t","message":null})");
    EXPECT_FALSE(host.ShowingFullScreenAd());  // not before its start
    world.RunFor(15.0);
    EXPECT_EQ(inbox->Words("pl_jsbridge_showrewardvideoback_rv-0"),
              (std::vector<std::string>{"start", "{...}"}));
    EXPECT_TRUE(host.ShowingFullScreenAd());
    world.RunFor(0.3);
    EXPECT_EQ(inbox->Words("pl_jsbridge_showrewardvideoback_rv-0"),
              (std::vector<std::string>{"start", "{...}", "reward", "end", "close"}));
    EXPECT_FALSE(host.ShowingFullScreenAd());
    EXPECT_NEAR(inbox->FirstAt("pl_jsbridge_showrewardvideoback_rv-0") - shown, 0.2, 0.05);
    // The shown ad is used up.
    EXPECT_EQ(bridge.CallStaticString("pl_jsbridge_getrewardloadedinfo"), std::optional<std::string>("[]"));
    EXPECT_EQ(host.Pending(), 0);
}

TEST_F(SimulatedHostTest, ShowRepliesByKindAndOutcome) {
    // words is the full reply sequence for one show, so a reply too many fails just like a missing
    // one. Interstitials send end for both outcomes listed and no close. Express and banner ads
    // stop after their impression, because they stay up until they are closed.
    struct Case {
        const char* kind;
        const char* outcome;
        const char* loadCall;
        const char* showCall;
        const char* showReply;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"reward",
         "complete",
         "pl_jsbridge_loadrewardvideoad",
         "pl_jsbridge_showrewardvideo",
         "pl_jsbridge_showrewardvideoback_",
         {"start", "{...}", "reward", "end", "close"}},
        {"reward",
         "skip",
         "pl_jsbridge_loadrewardvideoad",
         "pl_jsbridge_showrewardvideo",
         "pl_jsbridge_showrewardvideoback_",
         {"start", "{...}", "skip", "close"}},
        {"reward",
         "close",
         "pl_jsbridge_loadrewardvideoad",
         "pl_jsbridge_showrewardvideo",
         "pl_jsbridge_showrewardvideoback_",
         {"start", "{...}", "close"}},
        {"reward",
         "error",
         "pl_jsbridge_loadrewardvideoad",
         "pl_jsbridge_showrewardvideo",
         "pl_jsbridge_showrewardvideoback_",
         {"error"}},
        {"interstitial",
         "complete",
         "pl_jsbridge_loadinterstitialad",
         "pl_jsbridge_showinterstitialad",
         "pl_jsbridge_showinterstitialback_",
         {"start", "{...}", "end"}},
        {"interstitial",
         "close",
         "pl_jsbridge_loadinterstitialad",
         "pl_jsbridge_showinterstitialad",
         "pl_jsbridge_showinterstitialback_",
         {"start", "{...}", "end"}},
        {"fullvideo",
         "complete",
         "pl_jsbridge_loadfullscreenvideo",
         "pl_jsbridge_showfullscreenvideo",
         "pl_jsbridge_showfullscreenvideoback_",
         {"start", "{...}", "end", "close"}},
        {"fullvideo",
         "skip",
         "pl_jsbridge_loadfullscreenvideo",
         "pl_jsbridge_showfullscreenvideo",
         "pl_jsbridge_showfullscreenvideoback_",
         {"start", "{...}", "skip", "close"}},
        {"express",
         "complete",
         "pl_jsbridge_loadexpressad",
         "pl_jsbridge_showexpressad",
         "pl_jsbridge_showexpressback_",
         {"start", "{...}"}},
        {"banner",
         "complete",
         "pl_jsbridge_loadbannerad",
         "pl_jsbridge_showbannerad",
         "pl_jsbridge_showbannerback_",
         {"start", "{...}"}},
        {"banner",
         "error",
         "pl_jsbridge_loadbannerad",
         "pl_jsbridge_showbannerad",
         "pl_jsbridge_showbannerback_",
         {"error"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.outcome);
        // A new code for each row keeps its patch and replies apart from those of earlier rows,
        // whose messages are still in the inbox.
        const std::string code = "slot-" + std::to_string(n++);
        ASSERT_TRUE(host.Patch(std::string(R"({"ads":{")") + c.kind + R"(":{"slots":{")" + code +
                               R"(":{"show":")" + c.outcome + R"("}}}}})"));
        Call(c.loadCall, R"({"id":")" + code + "\"}");
        // Two seconds let the load finish; showing an unloaded reward slot would put the word
        // loading first. The twenty seconds below outlast the longest ad.
        world.RunFor(2);
        Call(c.showCall, R"({"id":")" + code + "\"}");
        world.RunFor(20);
        EXPECT_EQ(inbox->Words(c.showReply + code), c.words);
    }
}

// An unloaded reward slot replies loading, loads and then shows, or ends in error when nothing
// fills it. Its ordinary load reply is sent too. An interstitial in the same state shows without
// the word loading.
TEST_F(SimulatedHostTest, AShowOfAnUnloadedSlotLoadsItFirst) {
    ASSERT_TRUE(host.Patch(R"({"ads":{"reward":{"slots":{"rv-9":{"load":"nofill"}}}}})"));
    Call("pl_jsbridge_showrewardvideo", R"({"id":"rv-0"})");
    Call("pl_jsbridge_showrewardvideo", R"({"id":"rv-9"})");
    Call("pl_jsbridge_showinterstitialad", R"({"id":"i-0"})");
    world.RunFor(20);
    EXPECT_EQ(inbox->Words("pl_jsbridge_showrewardvideoback_rv-0"),
              (std::vector<std::string>{"loading", "start", "{...}", "reward", "end", "close"}));
    EXPECT_EQ(inbox->Words("pl_jsbridge_loadrewardvideoback_rv-0"), std::vector<std::string>{"success"});
    EXPECT_EQ(inbox->Words("pl_jsbridge_showrewardvideoback_rv-9"),
              (std::vector<std::string>{"loading", "error"}));
    EXPECT_EQ(inbox->Words("pl_jsbridge_showinterstitialback_i-0"),
              (std::vector<std::string>{"start", "{...}", "end"}));
}

TEST_F(SimulatedHostTest, ImpressionRecordsCarryTheProfilesEcpm) {
    // The slot's own ecpm of 88.5 is used for rv-1, while i-2 has no slot entry here and takes the
    // 33 set for its kind. click adds a click word to the replies and sets isClick in the record.
    ASSERT_TRUE(host.Patch(
        R"({"ads":{"reward":{"click":true,"slots":{"rv-1":{"ecpm":88.5}}},"interstitial":{"ecpm":33}}})"));
    Call("pl_jsbridge_showrewardvideo", R"({"id":"rv-1"})");
    Call("pl_jsbridge_showinterstitialad", R"({"id":"i-2","sixart":29.9})");
    world.RunFor(20);
    std::optional<Json> video = inbox->Param("pl_jsbridge_showrewardvideoback_rv-1");
    ASSERT_TRUE(video);
    EXPECT_EQ((*video)["cmd"], "reportpkgname");
    EXPECT_EQ((*video)["ecpm"], 88.5);
    EXPECT_EQ((*video)["adSourceType"], 1);
    EXPECT_EQ((*video)["adCodeId"], "rv-1");
    EXPECT_EQ((*video)["isRewardVerify"], true);
    EXPECT_EQ((*video)["isClick"], true);
    EXPECT_EQ(inbox->Words("pl_jsbridge_showrewardvideoback_rv-1"),
              (std::vector<std::string>{"loading", "start", "{...}", "click", "reward", "end", "close"}));
    std::optional<Json> interstitial = inbox->Param("pl_jsbridge_showinterstitialback_i-2");
    ASSERT_TRUE(interstitial);
    EXPECT_EQ((*interstitial)["ecpm"], 33);
    EXPECT_EQ((*interstitial)["adSourceType"], 4);
    EXPECT_EQ((*interstitial)["isRewardVerify"], false);
    // The two shows have different sessionIds, so their impressions can be told apart.
    EXPECT_NE((*video)["sessionId"], (*interstitial)["sessionId"]);
}

TEST_F(SimulatedHostTest, FeedAdsCloseWhenHiddenAndBannersQuietly) {
    Call("pl_jsbridge_showexpressad", R"({"id":"feed-0","scaleX":0.0,"scaleY":0.0,"top":100})");
    Call("pl_jsbridge_showexpressad", R"({"id":"feed-1","scaleX":0.0,"scaleY":0.0,"top":100})");
    Call("pl_jsbridge_showbannerad", R"({"id":"banner-0","top":0})");
    world.RunFor(2);
    // A close with an id hides that feed ad alone; the later one with {} hides the one still
    // shown. A hidden feed ad replies close, a hidden banner nothing.
    Call("pl_jsbridge_closeexpressad", R"({"id":"feed-0"})");
    world.RunFor(0.1);
    EXPECT_EQ(inbox->Words("pl_jsbridge_showexpressback_feed-0"),
              (std::vector<std::string>{"start", "{...}", "close"}));
    EXPECT_EQ(inbox->Words("pl_jsbridge_showexpressback_feed-1"),
              (std::vector<std::string>{"start", "{...}"}));
    Call("pl_jsbridge_closeexpressad", "{}");
    Call("pl_jsbridge_closebannerad", "{}");
    world.RunFor(0.1);
    EXPECT_EQ(inbox->Words("pl_jsbridge_showexpressback_feed-1"),
              (std::vector<std::string>{"start", "{...}", "close"}));
    EXPECT_EQ(inbox->Words("pl_jsbridge_showbannerback_banner-0"),
              (std::vector<std::string>{"start", "{...}"}));
}

TEST_F(SimulatedHostTest, HotSplashSendsItsImpression) {
    Call("pl_jsbridge_showsplashad", R"({"id":"splash-hot","minEcpm":0.0,"sixart":29.9,"type":0,"delay":3})");
    world.RunFor(1);
    std::optional<Json> impression = inbox->Param("pl_jsbridge_splashadinfo");
    ASSERT_TRUE(impression);
    EXPECT_EQ((*impression)["adSourceType"], 5);
    EXPECT_EQ((*impression)["adCodeId"], "splash-hot");
    EXPECT_EQ((*impression)["ecpm"], 60);

    ASSERT_TRUE(host.Patch(R"({"ads":{"splash":{"load":"nofill"}}})"));
    Call("pl_jsbridge_showsplashad", R"({"id":"splash-hot"})");
    world.RunFor(1);
    // Still the one from the first show: an unfilled splash sends no impression.
    EXPECT_EQ(inbox->Texts("pl_jsbridge_splashadinfo").size(), 1u);
}

TEST_F(SimulatedHostTest, MalformedAdArgumentsAreLoggedAndIgnored) {
    // The argument has to be JSON; a bare slot name gives a warning in the log and no reply. Two
    // seconds outlast a load, so a late answer would be seen.
    Call("pl_jsbridge_loadrewardvideoad", "rv-0");
    world.RunFor(2);
    EXPECT_TRUE(inbox->messages.empty());
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "SimulatedHost::pl_jsbridge_loadrewardvideoad->"));
}

// ---- the launch splash

TEST_F(SimulatedHostTest, LaunchSplash) {
    struct Case {
        const char* show;
        std::vector<std::string> texts;  // what arrives besides the command's own reply
    };
    const Case cases[] = {
        {"complete",
         {"pl_jsbridge_laucnsplashadback(start)", "pl_jsbridge_splashadinfo",
          "pl_jsbridge_laucnsplashadback(close)"}},
        {"start", {"pl_jsbridge_laucnsplashadback(start)", "pl_jsbridge_splashadinfo"}},
        {"none", {"pl_jsbridge_noSplashBack()"}},
        {"silent", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        // A new phone for each row, because a phone shows its launch splash once and goes on
        // counting its commands. Both would carry over from the row before.
        SimulatedHost phone;
        ASSERT_TRUE(phone.LoadProfileFile(SimulatedHost::DefaultProfilePath()));
        ASSERT_TRUE(phone.Patch(std::string(R"({"launchSplash":{"show":")") + c.show + R"("}})"));
        android::SetHost(&phone);
        inbox->messages.clear();
        // Sent twice: each command gets its own success, but the expected texts hold at most one
        // splash.
        Call("pl_jsbridge_callbridge", R"({"cmd":"hideenginesplash","param":null,"Success":null})");
        Call("pl_jsbridge_callbridge", R"({"cmd":"hideenginesplash","param":null,"Success":null})");
        world.RunFor(10);
        std::vector<std::string> texts;
        // Command replies are checked apart below, and the impression is cut to its name, since
        // only its place in the sequence matters here.
        for (const std::string& t : inbox->Texts())
            if (t.rfind("pl_jsbridge_callbridgeback_", 0) != 0)
                texts.push_back(t.rfind("pl_jsbridge_splashadinfo(", 0) == 0 ? "pl_jsbridge_splashadinfo"
                                                                             : t);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(inbox->Texts("pl_jsbridge_callbridgeback_"),
                  (std::vector<std::string>{"pl_jsbridge_callbridgeback_0(success)",
                                            "pl_jsbridge_callbridgeback_1(success)"}));
    }
}

TEST_F(SimulatedHostTest, LaunchSplashTimings) {
    Call("pl_jsbridge_callbridge", R"({"cmd":"hideenginesplash"})");
    world.RunFor(5);
    // Absolute times work here because the command goes out before the world has run. The splash
    // starts at 0.5 and closes 3 seconds later, at 3.5.
    EXPECT_NEAR(inbox->FirstAt("pl_jsbridge_laucnsplashadback"), 0.5, 0.05);
    EXPECT_NEAR(inbox->messages.back().at, 3.5, 0.05);
    EXPECT_EQ(inbox->messages.back().text, "pl_jsbridge_laucnsplashadback(close)");
}

// ---- the other services

TEST_F(SimulatedHostTest, CommandsAreNumberedFromZeroForEachBridge) {
    // Sets the answer for ping; a command without one, like other, is answered with success.
    ASSERT_TRUE(host.Patch(R"({"callbridge":{"ping":"pong"}})"));
    Call("pl_jsbridge_callbridge", R"({"cmd":"ping"})");
    Call("pl_jsbridge_callbridge", R"({"cmd":"other"})");
    Call("pl_nativebridge_clientready");  // a new bridge starts its own count
    Call("pl_jsbridge_callbridge", R"({"cmd":"ping"})");
    world.RunFor(0.5);
    EXPECT_EQ(inbox->Texts("pl_jsbridge_callbridgeback_"),
              (std::vector<std::string>{"pl_jsbridge_callbridgeback_0(pong)",
                                        "pl_jsbridge_callbridgeback_1(success)",
                                        "pl_jsbridge_callbridgeback_0(pong)"}));
}

TEST_F(SimulatedHostTest, Logins) {
    // The alipay answer is set to come after 0.2 seconds, so it overtakes the wx login that was
    // asked for first. An error reply carries the code, a completed login the user data as JSON.
    ASSERT_TRUE(host.Patch(R"({"login":{"alipay":{"result":"error","code":3,"delaySeconds":0.2}}})"));
    Call("pl_jsbridge_loginplatform", "wx");
    Call("pl_jsbridge_loginplatform", "alipay");
    world.RunFor(0.5);
    EXPECT_EQ(inbox->Texts(), std::vector<std::string>{"pl_jsbridge_loginerror(3)"});
    world.RunFor(1);
    std::optional<Json> data = inbox->Param("pl_jsbridge_logincomplete");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["openId"], "sim-wx-openid-0001");
    EXPECT_EQ((*data)["userInfo"]["nickName"], "模拟玩家");

    ASSERT_TRUE(host.Patch(R"({"login":{"wx":{"result":"silent"}}})"));
    inbox->messages.clear();
    Call("pl_jsbridge_loginplatform", "wx");
    world.RunFor(3);
    EXPECT_TRUE(inbox->messages.empty());
}

TEST_F(SimulatedHostTest, ClipboardToastsAndAnswers) {
    Call("pl_jsbridge_setclipboarddata", "邀请码 A1");
    Call("pl_jsbridge_showtoast", "复制成功");
    Call("pl_jsbridge_openAgreement", "2");
    world.Step(2);
    EXPECT_EQ(inbox->Texts(), std::vector<std::string>{"pl_jsbridge_clipback(success)"});
    EXPECT_EQ(bridge.CallStaticString("pl_jsbridge_getClipboardContent"),
              std::optional<std::string>("邀请码 A1"));
    EXPECT_EQ(host.Last("pl_jsbridge_showtoast")->args, std::vector<std::string>{"复制成功"});
    EXPECT_EQ(host.Last("pl_jsbridge_openAgreement")->args, std::vector<std::string>{"2"});
    EXPECT_TRUE(bridge.CallStaticBool("pl_jsbridge_feedback"));
    EXPECT_TRUE(bridge.CallStaticBool("pl_jsbridge_logout"));
    EXPECT_FALSE(bridge.CallStaticBool("pl_jsbridge_checkIsAdUser"));
    EXPECT_FALSE(bridge.CallStaticBool("pl_jsbridge_unknown"));
    EXPECT_EQ(bridge.CallStaticString("pl_jsbridge_getUserCity"), std::optional<std::string>("深圳市"));
    EXPECT_EQ(bridge.CallStaticString("pl_jsbridge_unknown"), std::nullopt);

    ASSERT_TRUE(host.Patch(R"({"clipboard":{"result":"fail"}})"));
    Call("pl_jsbridge_setclipboarddata", "x");
    world.Step(2);
    // back() takes the newest message, as the earlier success is still in the inbox.
    EXPECT_EQ(inbox->Texts().back(), "pl_jsbridge_clipback(fail)");
}

TEST_F(SimulatedHostTest, PauseAndResumeReachTheEngineAndTheGame) {
    host.Pause();
    world.Step(1);
    EXPECT_TRUE(engine::Engine::IsPaused());
    EXPECT_TRUE(inbox->messages.empty());  // a paused app hears nothing
    host.Resume();
    world.Step(1);
    EXPECT_FALSE(engine::Engine::IsPaused());
    // The pause message is not lost: it waits while the app is paused and arrives ahead of the
    // resume message.
    EXPECT_EQ(inbox->Texts(), (std::vector<std::string>{"pl_jsbridge_onpause()", "pl_jsbridge_onresume()"}));
}

TEST_F(SimulatedHostTest, ExitEndsTheApp) {
    // The exit reaches the engine as a quit, seen after the next frame, and the test process
    // itself goes on.
    Call("pl_jsbridge_exitgame", "0");
    world.Step(1);
    EXPECT_TRUE(engine::Engine::HasQuit());
    EXPECT_EQ(host.Count("pl_jsbridge_exitgame"), 1);
}

}  // namespace
