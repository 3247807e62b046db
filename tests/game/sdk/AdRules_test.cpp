/*
 * Checks how the ad rules choose, show, preload and close ads, and how impressions are reported. A
 * test sends in a JSON configuration, calls a rule and then reads the calls that the host recorded
 * or the requests that the network recorded. Host replies come back as texts whose name ends in
 * the slot's code. The account is shared state: its average eCPM steers the interstitial's choice,
 * and good report replies update it. PLRule has its rules only after init, and a report is sent
 * only once the payload key is set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "sdk/config/PLConfig.h"
#include "sdk/rule/BannerRule.h"
#include "sdk/rule/ExpressRule.h"
#include "sdk/rule/FullVideoRule.h"
#include "sdk/rule/InterstitialRule.h"
#include "sdk/rule/PLRule.h"
#include "sdk/rule/RewardRule.h"
#include "tests/game/sdk/AdTestSupport.h"

namespace {

using namespace game;
using adtest::Request;
using engine::LogLevel;

class AdRules : public adtest::AdFixture {
protected:
    // setConfigString is called on the concrete class, so the interface that PL returns is cast
    // down to it.
    static PLConfig* Config() { return dynamic_cast<PLConfig*>(PL::PLConfig()); }

    // A configuration arrives, and its event is delivered.
    void Configure(const std::string& json) {
        // Setting the text does not deliver the event by itself. The drain that follows does, and
        // without it a rule that was made earlier would not yet have heard of its slots.
        Config()->setConfigString(json);
        sdktest::Drain();
    }

    // The slot ids the host was asked to load or show with method, in order.
    std::vector<std::string> Ids(const std::string& method) const {
        std::vector<std::string> ids;
        for (const std::string& json : ArgsOf(method)) {
            std::optional<lang::json::Json> tree = lang::json::Parse(json);
            // A call without a text id still adds an entry, so the number and order of calls stay
            // right and a missing id shows up in the comparison.
            ids.push_back(tree && (*tree)["id"].is_string() ? (*tree)["id"].get<std::string>() : "<none>");
        }
        return ids;
    }

    // Gives one key with its array and no outer braces, so a caller can join several kinds into a
    // single configuration.
    static std::string Slots(const std::string& key, const std::vector<std::string>& slots) {
        std::string list;
        for (const std::string& s : slots) list += (list.empty() ? "" : ",") + s;
        return "\"" + key + "\":[" + list + "]";
    }
};

// The number goes through the JSON writer and the code is inserted as it is, so codes here must
// not need escaping.
std::string Slot(const std::string& code, double ecpm) {
    return R"({"code":")" + code + R"(","ecpm":)" + lang::json::Dump(lang::json::Json(ecpm)) + "}";
}

// ---- the interstitial's slot choice

TEST_F(AdRules, InterstitialSlotIsChosenByTheAverageEcpm) {
    struct Case {
        double ecpmAve;
        std::string list;   // the "interstitialads" value
        std::string shown;  // "" for nothing shown
    };
    // The list is read in order. The first slot whose eCPM is -1 or at least the average wins, and
    // if none does, the last one is taken. At 29.9 the slots 10, -1, 50 give b, because 10 is too
    // low and -1 qualifies at once; 10 and 20 both fall short, so the last, b, is used.
    const Case cases[] = {
        {29.9, "[" + Slot("a", 10) + "," + Slot("b", -1) + "," + Slot("c", 50) + "]", "b"},
        {29.9, "[" + Slot("a", 10) + "," + Slot("b", 29.9) + "," + Slot("c", 50) + "]", "b"},
        {29.9, "[" + Slot("a", 10) + "," + Slot("b", 20) + "]", "b"},
        {29.9, "[" + Slot("only", 5) + "]", "only"},
        {29.9, "[" + Slot("a", 80) + "," + Slot("b", -1) + "]", "a"},
        {100, "[" + Slot("a", 80) + "," + Slot("b", 99.99) + "]", "b"},
        {0, "[" + Slot("a", 0) + "," + Slot("b", 5) + "]", "a"},
        // A missing entry met before a slot qualifies ends the choice.
        {29.9, "[" + Slot("a", 10) + ",null," + Slot("c", 50) + "]", ""},
        {29.9, "[" + Slot("a", 50) + ",null]", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list + " at " + std::to_string(c.ecpmAve));
        host.ClearCalls();
        Configure(R"({"interstitialads":)" + c.list + "}");
        // The average has to be set before Show, which compares the slots with it.
        PL::Account()->SetEcpmAve(c.ecpmAve);
        InterstitialRule rule;
        rule.Show(nullptr);
        EXPECT_EQ(Ids("pl_jsbridge_showinterstitialad"),
                  c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
}

TEST_F(AdRules, InterstitialWithoutSlotsWarnsAndShowsNothing) {
    // This rule is asked before any configuration exists, while the one below has received an
    // empty list.
    InterstitialRule before;
    before.Show(nullptr);
    Configure(R"({"interstitialads":[]})");
    InterstitialRule empty;
    empty.Show(std::make_shared<InterstitialAdInfo>());
    empty.ShowByPosition(0);
    // Three calls find no slot, yet the warning is counted twice, so one of them ends without it.
    EXPECT_EQ(world.log.Count("InterstitialRule::showNext->广告位配置出错"), 2);
    EXPECT_EQ(host.Count("pl_jsbridge_showinterstitialad"), 0);
}

// ---- shows with and without the caller's slot

TEST_F(AdRules, AChosenSlotKeepsTheCallersCallbacksButNotItsError) {
    Configure(R"({"interstitialads":[)" + Slot("i-0", 50) + R"(],"bannerads":[)" + Slot("b-0", 1) +
              R"(],"expressads":[)" + Slot("e-0", 1) + R"(],"rewardads":[)" + Slot("r-0", 1) + "]}");
    struct Case {
        // showReply is only the start of the reply's name. The slot's code and the event in
        // brackets are added to it below.
        const char* tag;
        const char* code;
        const char* showReply;
        std::function<void(const std::shared_ptr<std::vector<std::string>>&, bool withCode)> show;
    };
    // A generic lambda, because the four request types are different classes that each have Code,
    // Click and Error.
    auto armed = [](auto info, const std::shared_ptr<std::vector<std::string>>& heard, bool withCode) {
        if (withCode) info->Code = "own";
        info->Click = [heard] { heard->push_back("Click"); };
        info->Error = [heard] { heard->push_back("Error"); };
        return info;
    };
    InterstitialRule interstitial;
    BannerRule banner;
    ExpressRule express;
    RewardRule reward;
    const Case cases[] = {
        {"InterstitialRule", "i-0", "pl_jsbridge_showinterstitialback_",
         [&](auto heard, bool own) {
             interstitial.Show(armed(std::make_shared<InterstitialAdInfo>(), heard, own));
         }},
        {"BannerRule", "b-0", "pl_jsbridge_showbannerback_",
         [&](auto heard, bool own) { banner.Show(armed(std::make_shared<BannerAdInfo>(), heard, own)); }},
        {"ExpressRule", "e-0", "pl_jsbridge_showexpressback_",
         [&](auto heard, bool own) { express.Show(armed(std::make_shared<ExpressAdInfo>(), heard, own)); }},
        {"RewardRule", "r-0", "pl_jsbridge_showrewardvideoback_",
         [&](auto heard, bool own) { reward.Show(armed(std::make_shared<RewardAdInfo>(), heard, own)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Held by a shared pointer that the callbacks copy, so the list stays alive for as long as
        // a rule keeps a request.
        auto heard = std::make_shared<std::vector<std::string>>();
        c.show(heard, false);
        EXPECT_TRUE(world.log.Has(LogLevel::Info, std::string(c.tag) + "::_showNext->" + c.code));
        HostSends(std::string(c.showReply) + c.code + "(click)");
        HostSends(std::string(c.showReply) + c.code + "(error)");
        // Click reaches the caller but the error does not: for a slot that the rule chose, the
        // error ends in the rule's own log line.
        EXPECT_EQ(*heard, std::vector<std::string>{"Click"});
        EXPECT_TRUE(world.log.Has(LogLevel::Info, std::string(c.tag) + "::showNext::error->" + c.code));

        // With its own slot the request goes as it is, and hears its own errors.
        heard->clear();
        c.show(heard, true);
        HostSends(std::string(c.showReply) + "own(error)");
        EXPECT_EQ(*heard, std::vector<std::string>{"Error"});
    }
}

TEST_F(AdRules, AChosenSlotGoesOnACopyOfTheCallersRequest) {
    Configure(R"({"interstitialads":[)" + Slot("i-0", 50) + "]}");
    InterstitialRule rule;
    // The request has no code of its own, so the rule has to choose one.
    auto info = std::make_shared<InterstitialAdInfo>();
    info->ForceShow = true;
    bool ended = false;
    info->End = [&] { ended = true; };
    rule.Show(info);
    // The code stays empty, so the caller can show the same request again and have a slot chosen
    // anew.
    EXPECT_EQ(info->Code, "");
    ASSERT_EQ(host.Count("pl_jsbridge_showinterstitialad"), 1);
    // The flag and the End callback checked below must both have been carried over to the copy.
    EXPECT_NE(ArgsOf("pl_jsbridge_showinterstitialad")[0].find(R"("forceShow":true)"), std::string::npos);
    HostSends("pl_jsbridge_showinterstitialback_i-0(end)");
    EXPECT_TRUE(ended);
}

TEST_F(AdRules, WithoutSlotsNothingIsShownAndNoCallbackRuns) {
    // Three ways to have no usable slot: a null entry, an entry with an empty code and an empty
    // list.
    Configure(R"({"bannerads":[null],"expressads":[{"code":"","ecpm":3}],"rewardads":[]})");
    BannerRule banner;
    ExpressRule express;
    RewardRule reward;
    bool called = false;
    auto info = std::make_shared<RewardAdInfo>();
    info->Error = [&] { called = true; };
    banner.Show(nullptr);
    express.Show(nullptr);
    reward.Show(info);
    reward.ShowByPosition(2, info);
    EXPECT_TRUE(host.Calls().empty());
    // The caller's Error stays silent too, so a caller cannot wait for a callback to learn that
    // nothing was shown.
    EXPECT_FALSE(called);
    EXPECT_TRUE(world.log.Has(LogLevel::Info, "RewardRule::Show->RewardAdInfo"));
}

TEST_F(AdRules, RewardByPosition) {
    std::vector<std::string> six;
    for (int i = 0; i < 6; ++i) six.push_back(Slot("rv-" + std::to_string(i), 10.0 * i));
    Configure("{" + Slots("rewardads", six) + "}");
    RewardRule rule;
    struct Case {
        int position;
        std::string shown;
    };
    // Positions count from 0. With six slots 5 is the last valid one, and 6 and 7 lie beyond the
    // end and fall back to the first slot.
    const Case cases[] = {{2, "rv-2"}, {5, "rv-5"}, {6, "rv-0"}, {7, "rv-0"}, {0, "rv-0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        host.ClearCalls();
        // A new request for each case, because ShowByPosition writes the chosen code into it,
        // while the interstitial's Show works on a copy.
        auto info = std::make_shared<RewardAdInfo>();
        rule.ShowByPosition(c.position, info);
        EXPECT_EQ(info->Code, c.shown);  // the caller's own request names the slot
        EXPECT_EQ(Ids("pl_jsbridge_showrewardvideo"), std::vector<std::string>{c.shown});
        EXPECT_TRUE(
            world.log.Contains("RewardRule::_showNext->" + std::to_string(c.position) + " default: [{"));
    }
}

TEST_F(AdRules, InterstitialByPosition) {
    Configure("{" + Slots("interstitialads", {Slot("i-0", 1), Slot("i-1", 1), Slot("i-2", 1)}) + "}");
    InterstitialRule rule;
    rule.ShowByPosition(1);
    // Position 3 is just past the end of three slots, so it falls back to i-0.
    rule.ShowByPosition(3);
    EXPECT_EQ(Ids("pl_jsbridge_showinterstitialad"), (std::vector<std::string>{"i-1", "i-0"}));
}

// ---- preloads

TEST_F(AdRules, RewardPreloadLoadsTheFourthSlotOnly) {
    struct Case {
        int slots;
        std::vector<std::string> loaded;
    };
    // The fourth slot has index 3, so lists of one or three slots load nothing, and with six slots
    // the others are still left alone.
    const Case cases[] = {{1, {}}, {3, {}}, {4, {"rv-3"}}, {6, {"rv-3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        host.ClearCalls();
        std::vector<std::string> list;
        for (int i = 0; i < c.slots; ++i) list.push_back(Slot("rv-" + std::to_string(i), 1));
        Configure("{" + Slots("rewardads", list) + "}");
        RewardRule rule;
        rule.PreLoad();
        // The preload counts as done: a longer list later loads nothing more.
        std::vector<std::string> more;
        for (int i = 0; i < 6; ++i) more.push_back(Slot("rv-" + std::to_string(i), 1));
        // This list does have a fourth slot, so for the short lists a preload that was still
        // waiting would load rv-3 here.
        Configure("{" + Slots("rewardads", more) + "}");
        EXPECT_EQ(Ids("pl_jsbridge_loadrewardvideoad"), c.loaded);
    }
}

TEST_F(AdRules, APreloadWaitsForTheSlotsAndRunsOnce) {
    RewardRule reward;
    InterstitialRule interstitial;
    BannerRule banner;
    ExpressRule express;
    // These calls come before any configuration. Each rule has to remember the wish and act on it
    // when its slots arrive.
    reward.PreLoad();
    interstitial.PreLoad();
    banner.PreLoad();
    express.PreLoad();
    Configure(R"({"rewardads":[]})");  // an empty list is no list yet
    EXPECT_TRUE(host.Calls().empty());

    std::vector<std::string> four;
    for (int i = 0; i < 4; ++i) four.push_back(Slot("rv-" + std::to_string(i), 1));
    const std::string config =
        "{" + Slots("rewardads", four) + "," + Slots("interstitialads", {Slot("i-0", 1), Slot("i-1", 1)}) +
        "," + Slots("bannerads", {Slot("b-0", 1)}) + "," + Slots("expressads", {Slot("e-0", 1)}) + "}";
    Configure(config);
    // The same configuration again, which must not start a second load of any kind.
    Configure(config);
    // The reward rule loads its fourth slot, and the other three kinds load their first.
    EXPECT_EQ(Ids("pl_jsbridge_loadrewardvideoad"), std::vector<std::string>{"rv-3"});
    EXPECT_EQ(Ids("pl_jsbridge_loadinterstitialad"), std::vector<std::string>{"i-0"});
    EXPECT_EQ(Ids("pl_jsbridge_loadbannerad"), std::vector<std::string>{"b-0"});
    EXPECT_EQ(Ids("pl_jsbridge_loadexpressad"), std::vector<std::string>{"e-0"});

    // A rule made after the configuration takes it up at once.
    RewardRule late;
    late.Show(nullptr);
    EXPECT_EQ(Ids("pl_jsbridge_showrewardvideo"), std::vector<std::string>{"rv-0"});
}

// ---- closing and the full-screen video

TEST_F(AdRules, Closing) {
    BannerRule banner;
    ExpressRule express;
    InterstitialRule interstitial;
    FullVideoRule fullVideo;
    banner.CloseAll();
    express.CloseAll();
    interstitial.CloseAll();
    fullVideo.PreLoad();
    fullVideo.Show(std::make_shared<FullVideoAdInfo>());
    EXPECT_EQ(ArgsOf("pl_jsbridge_closebannerad"), std::vector<std::string>{"{}"});
    EXPECT_EQ(ArgsOf("pl_jsbridge_closeexpressad"), std::vector<std::string>{"{}"});
    // Of the calls above, only the banner and express closings reach the host. The rest just write
    // a warning.
    EXPECT_EQ(host.Calls().size(), 2u);
    EXPECT_TRUE(world.log.Has(LogLevel::Warning, "InterstitialRule::CloseAll->暂未实现"));
    EXPECT_TRUE(world.log.Has(LogLevel::Warning, "FullVideoRule::PreLoad->暂未实现"));
    EXPECT_TRUE(world.log.Has(LogLevel::Warning, "FullVideoRule::Show->暂未实现"));
}

// ---- the rules owner: preload report and impression reports

TEST_F(AdRules, TheOwnerHasNoRulesUntilItIsSetUp) {
    IRule* rule = PL::Rule();
    // Two calls give the same object, so what init sets up through one pointer is there for later
    // callers.
    EXPECT_EQ(rule, PL::Rule());
    EXPECT_EQ(rule->BannerRule(), nullptr);
    EXPECT_EQ(rule->RewardRule(), nullptr);
    EXPECT_EQ(rule->FullVideoRule(), nullptr);
    EXPECT_EQ(rule->ExpressRule(), nullptr);
    EXPECT_EQ(rule->InterstitialRule(), nullptr);
    // init belongs to the concrete class, so the interface pointer is cast. The same pointer then
    // returns the rules that were null before.
    dynamic_cast<PLRule*>(rule)->init();
    EXPECT_NE(rule->BannerRule(), nullptr);
    EXPECT_NE(rule->RewardRule(), nullptr);
    EXPECT_NE(rule->FullVideoRule(), nullptr);
    EXPECT_NE(rule->ExpressRule(), nullptr);
    EXPECT_NE(rule->InterstitialRule(), nullptr);
}

// The host's empty texts reach the server as empty texts; only what it left out goes as null.
TEST_F(AdRules, EmptyImpressionTextsStayEmptyAndAbsentOnesGoAsNull) {
    // Without the key the report would be dropped and there would be no body to compare.
    HttpNetSetting::SetSecretKey("payload-key");
    std::optional<AdPlayInfo> info = lang::json::Read<AdPlayInfo>(
        R"({"sourceId":"","ecpm":1.5,"stgId":null,"adCodeId":"c1","adAppPackageName":""})");
    ASSERT_TRUE(info);
    PL::Rule()->ReportAdInfo(info, false);
    ASSERT_EQ(net->sent.size(), 1u);
    // Comparing the whole text checks the order of the fields too. The absent sessionId goes out
    // as null like the explicit null of stgId, while absent numbers and flags go out as 0 and
    // false.
    EXPECT_EQ(lang::json::Dump(net->sent[0].body),
              R"({"sourceId":"","ecpm":1.5,"stgId":null,"adSourceType":0,"adPositionType":0,"sessionId":null,)"
              R"("adCodeId":"c1","adAppPackageName":"","isRewardVerify":false,"isSameResource":false,)"
              R"("isClick":false,"isPreLoad":false})");
}

TEST_F(AdRules, ReportsNeedThePayloadKeyAndAGoodReplyRefreshesTheAccount) {
    IRule* rule = PL::Rule();
    AdPlayInfo info;
    info.sourceId = "gdt";
    info.ecpm = 48.25;
    info.stgId = "s1";
    info.adSourceType = 1;
    info.adPositionType = 2;
    info.sessionId = "sess";
    info.adCodeId = "c1";
    info.adAppPackageName = "com.x";
    info.isRewardVerify = true;
    info.isClick = true;
    rule->ReportAdInfo(info, false);
    EXPECT_TRUE(net->sent.empty());  // before the game-server login

    HttpNetSetting::SetSecretKey("payload-key");
    // The key is set now, but an empty report still sends nothing. The empty list also shows that
    // the report made before the key was dropped and not kept for later.
    rule->ReportAdInfo(std::nullopt, false);
    EXPECT_TRUE(net->sent.empty());
    // The second argument is what becomes isPreLoad in the body, and AdPlayInfo itself is not
    // changed for it.
    rule->ReportAdInfo(info, true);
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].path, "adInfo");
    EXPECT_TRUE(net->sent[0].encrypted);
    EXPECT_EQ(
        lang::json::Dump(net->sent[0].body),
        R"({"sourceId":"gdt","ecpm":48.25,"stgId":"s1","adSourceType":1,"adPositionType":2,"sessionId":"sess",)"
        R"("adCodeId":"c1","adAppPackageName":"com.x","isRewardVerify":true,"isSameResource":false,)"
        R"("isClick":true,"isPreLoad":true})");

    struct Reply {
        int status;
        std::string body;
        bool applied;
    };
    // The refused replies carry values of 1 and 2 that would show in the account if they were
    // applied. The good reply stands last, because its values stay and the other cases expect a
    // video count and ROI of 0.
    const Reply replies[] = {
        {200, R"({"error":1,"PlayerValue":1,"todayVideoCount":1,"roi":1})", false},
        {500, R"({"error":0,"PlayerValue":2,"todayVideoCount":2,"roi":2})", false},
        {200, "", false},
        {200, R"({"error":0,"PlayerValue":35.5,"todayVideoCount":7,"roi":1.2})", true},
    };
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.body);
        // The average is read before each reply and compared with itself, so the test does not
        // depend on its starting value.
        const double ecpm = PL::Account()->EcpmAve();
        rule->ReportAdInfo(info, false);
        // Each pass sends a new report, so the last index is the request that this reply belongs
        // to.
        net->Answer(net->sent.size() - 1, r.status, r.body);
        if (r.applied) {
            EXPECT_EQ(PL::Account()->EcpmAve(), 35.5);
            EXPECT_EQ(PL::Account()->TodayVideoCount(), 7);
            EXPECT_EQ(PL::Account()->ROI(), 1.2);
        } else {
            EXPECT_EQ(PL::Account()->EcpmAve(), ecpm);
            EXPECT_EQ(PL::Account()->TodayVideoCount(), 0);
            EXPECT_EQ(PL::Account()->ROI(), 0);
        }
    }
}

TEST_F(AdRules, StartUpPreloadReportsTheBestLoadedAdsOnce) {
    HttpNetSetting::SetSecretKey("payload-key");
    std::vector<std::string> four;
    for (int i = 0; i < 4; ++i) four.push_back(Slot("rv-" + std::to_string(i), 1));
    // Four reward slots, because the reward rule preloads only the fourth.
    Configure("{" + Slots("rewardads", four) + "," + Slots("interstitialads", {Slot("i-0", 1)}) + "}");
    auto* rule = dynamic_cast<PLRule*>(PL::Rule());
    rule->init();
    // The host's lists are set before the load reply, since the best ads are looked up when that
    // reply arrives.
    host.Returns("pl_jsbridge_getrewardloadedinfo",
                 R"([{"ecpm":20,"adCodeId":"a"},{"ecpm":20,"adCodeId":"b"},{"ecpm":10,"adCodeId":"c"}])");
    host.Returns("pl_jsbridge_interstitialloadedinfo",
                 R"([{"ecpm":5,"adCodeId":"x"},{"ecpm":9,"adCodeId":"y"}])");

    rule->PreLoad(35.5);
    EXPECT_EQ(PL::Account()->EcpmAve(), 35.5);
    EXPECT_EQ(Ids("pl_jsbridge_loadrewardvideoad"), std::vector<std::string>{"rv-3"});
    EXPECT_EQ(Ids("pl_jsbridge_loadinterstitialad"), std::vector<std::string>{"i-0"});
    // PreLoad sets the average and starts the loads, but the reports wait until a reward ad has
    // loaded.
    EXPECT_TRUE(net->sent.empty());

    HostSends("pl_jsbridge_loadrewardvideoback_rv-3(success)");
    // One successful reward load sends both reports, the reward's first. The interstitial needs no
    // load reply of its own.
    ASSERT_EQ(net->sent.size(), 2u);
    EXPECT_EQ(net->sent[0].body["adCodeId"], "a");  // the first of equal ones
    EXPECT_EQ(net->sent[0].body["isPreLoad"], true);
    // The higher of 5 and 9 wins, although it stands second in the list.
    EXPECT_EQ(net->sent[1].body["adCodeId"], "y");
    EXPECT_EQ(net->sent[1].body["isPreLoad"], true);

    // Later loads do not report again.
    android->LoadRewardVideoAd(Request<RewardAdInfo>("rv-1"));
    HostSends("pl_jsbridge_loadrewardvideoback_rv-1(success)");
    EXPECT_EQ(net->sent.size(), 2u);
}

TEST_F(AdRules, StartUpPreloadSkipsKindsWithNothingLoaded) {
    HttpNetSetting::SetSecretKey("payload-key");
    auto* rule = dynamic_cast<PLRule*>(PL::Rule());
    rule->init();
    host.Returns("pl_jsbridge_getrewardloadedinfo", "[]");
    // With a single entry even an eCPM of -3 is the best one, so the search must not start from 0
    // as the value to beat.
    host.Returns("pl_jsbridge_interstitialloadedinfo", R"([{"ecpm":-3,"adCodeId":"x"}])");
    rule->PreLoad(10);
    // No slots are configured, so PreLoad starts no load of its own. The test loads a slot
    // directly, and its success sets off the reports all the same.
    android->LoadRewardVideoAd(Request<RewardAdInfo>("rv-9"));
    HostSends("pl_jsbridge_loadrewardvideoback_rv-9(success)");
    // The one report is the interstitial's. The empty reward list adds none and does not stop the
    // other kind.
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->sent[0].body["adCodeId"], "x");
}

}  // namespace
