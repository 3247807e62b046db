// The services that lobby entry starts: tasks, the level request, the ad policy's lobby-entry
// interstitial and touch tracking, and the Alipay poll.
#include <gtest/gtest.h>

#include "gameplay/GameMediator.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/Stage.h"
#include "rewards/ad/ADManager.h"
#include "rewards/ad/AutoAdMgr.h"
#include "rewards/alipay/AlipayMgr.h"
#include "rewards/task/TaskMediator.h"
#include "sdk/rule/PLRule.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/ReplyRecords.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using game::GameMgr;
using lobbytest::LobbyFixture;

class Services : public LobbyFixture {};

// Answers reach the requests in sending order: the good reply settles the one without a callback,
// error 4 the one that listens. The good reply is therefore seen only through the published data,
// and the callback hears a single (false, false): failed, no reply object.
TEST_F(Services, TaskStateIsPublishedAndHandedToTheCallback) {
    std::vector<std::pair<bool, bool>> heard;  // (ok, reply present)
    auto* tasks = game::TaskMediator::Instance();
    tasks->RequestRewardState(nullptr);
    tasks->RequestRewardState([&heard](bool ok, std::shared_ptr<game::TaskRewardStateReceiveData> reply) {
        heard.emplace_back(ok, reply != nullptr);
    });
    ASSERT_EQ(net->Count("task/getRewardState"), 2);
    EXPECT_TRUE(net->sent[0].encrypted);

    net->Answer("task/getRewardState", 200, R"({"error":0,"rewardState":{"0":{"PassState":1}}})");
    auto published = data->GetObserverData<game::TaskRewardStateReceiveData>("task/getRewardState");
    ASSERT_NE(published, nullptr);
    // The JSON key "0" has become the integer key 0; at() throws if the entry is missing.
    EXPECT_EQ(published->rewardState.at(0).PassState, 1);
    net->Answer("task/getRewardState", 200, R"({"error":4})");
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

// One callback serves three requests, each answered before the next is sent: error 0 gives true,
// error 2 and HTTP status 417 give false. The fourth request passes nullptr, so the list stays at
// three entries while its reply still sets the level to 8.
TEST_F(Services, LevelReplySetsTheLevelAndCompletesTrueAnythingElseCompletesFalse) {
    auto* mediator = game::GameMediator::Instance();
    auto remote = GameMgr::Instance()->RemoteData();
    std::vector<bool> completed;
    const game::GameMediator::StartGameCompleted done([&completed](bool ok) { completed.push_back(ok); });

    mediator->StartRequestGame(done);
    net->Answer("idiom/levelinfo", 200, R"({"error":0,"level":7,"levelCount":6})");
    EXPECT_EQ(remote->Level(), 7);
    mediator->StartRequestGame(done);
    net->Answer("idiom/levelinfo", 200, R"({"error":2,"level":9})");
    mediator->StartRequestGame(done);
    net->Answer("idiom/levelinfo", 417, "");
    mediator->StartRequestGame(nullptr);  // as the lobby asks
    net->Answer("idiom/levelinfo", 200, R"({"error":0,"level":8})");

    EXPECT_EQ(completed, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(remote->Level(), 8);
    EXPECT_EQ(net->Count("idiom/levelinfo"), 4);  // no repeats
}

struct EntryCase {
    const char* name;
    int level;
    bool createdToday;
    std::string config;
    bool shows;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class LobbyEntryInterstitial : public LobbyFixture, public testing::WithParamInterface<EntryCase> {};

// Without slots the interstitial rule says so, which shows that the call reached it.
constexpr const char* kReachedTheRule = "InterstitialRule::showNext->广告位配置出错";

TEST_P(LobbyEntryInterstitial, NotOnTheCreationDayOnlyWithTheSwitchOnAndNeverBeforeLevelTwo) {
    const EntryCase& c = GetParam();
    dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
    Configure(c.config);
    auto* mgr = GameMgr::Instance();
    auto remote = mgr->RemoteData();
    remote->level = c.level;
    // Times are in milliseconds: one minute ago stands for an account made today, three whole days
    // ago for an older one.
    remote->CreateTime = c.createdToday ? mgr->NowTime() - 60'000 : mgr->NowTime() - 3 * GameMgr::kDayMs;
    game::ADManager::OnAppStart();
    EXPECT_EQ(world.log.Contains(kReachedTheRule), c.shows);
}

// CreationDay, SwitchOff and LevelOne each change one condition of SwitchOn, so a failure points
// at that condition. NoSwitch leaves out the abtest entry and uses level 5, so the level cannot be
// what holds the interstitial back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyEntryInterstitial,
    testing::Values(EntryCase{"SwitchOn", 2, false, R"({"abtest":{"lqdkp":{"default":1}}})", true},
                    EntryCase{"CreationDay", 2, true, R"({"abtest":{"lqdkp":{"default":1}}})", false},
                    EntryCase{"SwitchOff", 2, false, R"({"abtest":{"lqdkp":{"default":0}}})", false},
                    EntryCase{"NoSwitch", 5, false, R"({"ForceVideoLevel":1})", false},
                    EntryCase{"LevelOne", 1, false, R"({"abtest":{"lqdkp":{"default":1}}})", false}));

// Nothing clears the log between the two calls, so the refusal at level 1 has to be checked first;
// once written, the rule's line stays there.
TEST_F(Services, InterstitialsWaitForLevelTwo) {
    dynamic_cast<game::PLRule*>(game::PL::Rule())->init();
    auto remote = GameMgr::Instance()->RemoteData();
    remote->level = 1;
    game::ADManager::ShowInterstitial(nullptr);
    EXPECT_FALSE(world.log.Contains(kReachedTheRule));
    remote->level = 2;
    game::ADManager::ShowInterstitial(nullptr);
    EXPECT_TRUE(world.log.Contains(kReachedTheRule));
}

TEST_F(Services, TouchTrackingTakesTheServerClockAtInitAndAtEveryTouch) {
    auto* autoAd = game::AutoAdMgr::Instance();
    EXPECT_EQ(autoAd->PlayerClickTime(), 0);
    autoAd->Init();
    EXPECT_EQ(autoAd->PlayerClickTime(), GameMgr::Instance()->NowTime());
    // Two seconds make the stamp from Init too old for the 100 ms bound at the end, so only a new
    // stamp taken at the touch can pass.
    world.RunFor(2.0);
    gui::Stage::Tap(100, 100);
    world.Step(1);
    EXPECT_EQ(autoAd->PlayerClickTime(), GameMgr::Instance()->NowTime());
    EXPECT_GT(autoAd->PlayerClickTime(), GameMgr::Instance()->NowTime() - 100);
}

TEST_F(Services, AlipayPollTicksEveryThirtySecondsAndReadsItsSwitch) {
    auto* alipay = game::AlipayMgr::Instance();
    EXPECT_FALSE(alipay->CheckAlipayVKSOpen());
    GameMgr::Instance()->RemoteData()->level = 1;
    alipay->Init();
    EXPECT_GT(alipay->CheckTimerId(), 0);
    // Switched off, the ticks ask nothing; once on, the next tick asks.
    world.RunFor(30.1);
    EXPECT_EQ(net->Count("alipay/getAliPayRTAState"), 0);
    Configure(R"({"alipay_fornewuser_open":1})");
    // Ticks come 30 seconds apart, counted from Init. This run ends at 59.9, just short of the
    // second tick, and the next 0.2 seconds cross 60, so the count goes from 0 to 1.
    world.RunFor(29.8);
    EXPECT_EQ(net->Count("alipay/getAliPayRTAState"), 0);
    world.RunFor(0.2);
    EXPECT_EQ(net->Count("alipay/getAliPayRTAState"), 1);
    // From 60.1 to 120.1 seconds the ticks at 90 and 120 fall due: two more requests, three in
    // all.
    world.RunFor(60.0);
    EXPECT_EQ(net->Count("alipay/getAliPayRTAState"), 3);

    // The number 1 and the text "1" both open the switch; 0 and a missing key close it. The last
    // case follows an open one, so it also shows that the earlier value does not linger.
    for (const auto& [config, open] :
         std::vector<std::pair<std::string, bool>>{{R"({"alipay_fornewuser_open":1})", true},
                                                   {R"({"alipay_fornewuser_open":0})", false},
                                                   {R"({"alipay_fornewuser_open":"1"})", true},
                                                   {R"({"other":1})", false}}) {
        Configure(config);
        EXPECT_EQ(alipay->CheckAlipayVKSOpen(), open) << config;
    }
}

}  // namespace
