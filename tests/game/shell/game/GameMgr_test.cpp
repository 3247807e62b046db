// The game manager's server clock, its loops (online seconds, day and night, day change) and the
// reply observers that fill the account mirror.
#include "shell/game/GameMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "framework/event/EventDefine.h"
#include "framework/event/IEventManager.h"
#include "rewards/cash/CashMediator.h"
#include "sdk/user/IAccount.h"
#include "shell/data/DataKeys.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "shell/net/HttpNetManager.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/net/ReplyRecords.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

using game::GameMgr;
using lobbytest::LobbyFixture;

// Calendar questions follow the device's zone; pin it so that local midnight is known.
void PinZone() {
    // The last argument makes setenv replace a zone that is already set. Nothing restores the old
    // value, so the zone stays pinned for the rest of the process.
    setenv("TZ", "Asia/Shanghai", 1);
    // Makes the C library take up the changed TZ at once; functions such as localtime_r need not
    // reread it by themselves.
    tzset();
}

class GameMgrTest : public LobbyFixture {
protected:
    // Parses the JSON into the reply type and publishes a shared copy under the given path, so the
    // manager's observers run without an HTTP request. The tests create the manager first, because
    // a reply reaches only the observers that are registered for its path.
    void PublishLogin(const std::string& json, const std::string& path = "userLogin") {
        auto reply = lang::json::Read<game::UserLoginNetReceiveData>(json);
        // A failed ASSERT leaves only this helper: the calling test goes on, with nothing
        // published.
        ASSERT_TRUE(reply);
        data->SetObserverData<game::UserLoginNetReceiveData>(
            path, std::make_shared<game::UserLoginNetReceiveData>(*reply));
    }
};

// Follows the clock through its two states. Before a login NowTime follows the device clock; after
// it, the time is the reply's nowTime plus the time run since, so 2.5 s later it reads
// 1'900'000'002'500.
TEST_F(GameMgrTest, ClockIsTheDeviceClockUntilLoginThenServerTimePlusElapsedRealTime) {
    GameMgr* mgr = GameMgr::Instance();
    // Exact equality relies on the device clock standing still between the two reads; it moves on
    // when the world is stepped.
    EXPECT_EQ(mgr->NowTime(), lang::Clock::NowMs());
    world.Step(10);
    EXPECT_EQ(mgr->NowTime(), lang::Clock::NowMs());
    // NowTime is a callable that can be empty. It must be set by now, and after the login it has
    // to give the same time as the manager.
    ASSERT_TRUE(game::HttpNetManager::NowTime);

    const std::int64_t serverNow = 1'900'000'000'000;
    PublishLogin(R"({"error":0,"nowTime":1900000000000,"CreateTime":1800000000000})");
    EXPECT_EQ(mgr->NowTime(), serverNow);
    world.RunFor(2.5);
    EXPECT_EQ(mgr->NowTime(), serverNow + 2500);
    EXPECT_EQ(game::HttpNetManager::NowTime(), serverNow + 2500);

    // Moving the device clock does not move the server clock.
    lang::Clock::SetNowMs(lang::Clock::NowMs() - 3'600'000);
    EXPECT_EQ(mgr->NowTime(), serverNow + 2500);

    // A later login restarts the clock from its own time; the debug path is heard as well.
    world.RunFor(1.0);
    PublishLogin(R"({"error":0,"nowTime":2000000000000})", "userDebugLogin");
    // The 3.5 s run since the first login are not added: each accepted login starts the elapsed
    // time at zero.
    EXPECT_EQ(mgr->NowTime(), 2'000'000'000'000);
}

// A reply with a non-zero error must leave the mirror alone even though it carries figures:
// redCoin 9 and nowTime 5 are not taken over, so Money() and LoginTime stay 0.
TEST_F(GameMgrTest, LoginReplyFillsTheMirrorAndAFailedOneIsIgnored) {
    GameMgr* mgr = GameMgr::Instance();
    auto remote = mgr->RemoteData();
    // A value of its own, so that the -1 in the good reply further down can be seen to leave it
    // standing.
    remote->VideoCount = 4;
    PublishLogin(R"({"error":3,"nowTime":5,"redCoin":9,"idiomLevel":8})");
    EXPECT_EQ(remote->LoginTime, 0);
    EXPECT_EQ(remote->Money(), 0);

    // Several reply names differ from where they land: redCoin feeds Money(), idiomLevel feeds
    // Level(), videoValue feeds videoRevenue, and playerValue feeds both userNearestEcpm20 and the
    // account's EcpmAve().
    PublishLogin(
        R"({"error":0,"nowTime":1900000000000,"CreateTime":1800000000000,"drawSum":60,"redCoin":120,)"
        R"("wxCoin":15,"isBind":true,"userBindInfo":{"nickName":"小明","avatarUrl":"http://a/b.png"},)"
        R"("videoCount":-1,"roi":1.5,"playerValue":33.5,"videoValue":2.25,"idiomLevel":6,)"
        R"("drawBeanMap":[1,2,3],"drawBeanLevel":[1,5,9]})");
    EXPECT_EQ(remote->Money(), 120);
    EXPECT_EQ(remote->WxCoin(), 15);
    EXPECT_EQ(remote->LoginTime, 1'900'000'000'000);
    EXPECT_EQ(remote->CreateTime, 1'800'000'000'000);
    EXPECT_TRUE(remote->IsBind);
    EXPECT_TRUE(mgr->CheckIsBindWX());
    EXPECT_EQ(remote->Level(), 6);
    EXPECT_FLOAT_EQ(static_cast<float>(remote->roi), 1.5f);
    EXPECT_DOUBLE_EQ(remote->userNearestEcpm20, 33.5);
    EXPECT_DOUBLE_EQ(game::PL::Account()->EcpmAve(), 33.5);
    EXPECT_DOUBLE_EQ(remote->videoRevenue, 2.25);
    EXPECT_EQ(remote->DrawSum, 60);
    // The name and picture from userBindInfo go to the static network settings, not to the mirror.
    EXPECT_EQ(game::HttpNetSetting::NickName, "小明");
    EXPECT_EQ(game::HttpNetSetting::IconUrl, "http://a/b.png");
    EXPECT_EQ(remote->VideoCount, 4);  // -1: the server sent none
    // The tables replace the static lists as a whole: three entries stand where the defaults have
    // six.
    EXPECT_EQ(game::CashMediator::CashRatioConfig, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(game::CashMediator::LevelConfig, (std::vector<int>{1, 5, 9}));
}

// The lists are static, so the six expected entries also require that no tables from an earlier
// test are left in them. A missing table keeps its default, while videoCount from the same reply
// is still taken over.
TEST_F(GameMgrTest, LoginWithoutTablesKeepsTheDefaults) {
    GameMgr::Instance();
    PublishLogin(R"({"error":0,"nowTime":1900000000000,"videoCount":3})");
    EXPECT_EQ(GameMgr::Instance()->RemoteData()->VideoCount, 3);
    EXPECT_EQ(game::CashMediator::LevelConfig, (std::vector<int>{1, 12, 45, 75, 91, 100}));
    EXPECT_EQ(game::CashMediator::CashRatioConfig, (std::vector<float>{1, 1.2f, 2, 5, 10, 100}));
}

// Covers two ways into the mirror: the home reply answers a real request through the fake network,
// while the end-of-video reply is published straight to its observers.
TEST_F(GameMgrTest, HomeAndEndVideoRepliesUpdateTheMirror) {
    GameMgr* mgr = GameMgr::Instance();
    auto remote = mgr->RemoteData();
    mgr->RequestHomeInfo();
    // The request has to be waiting before it can be answered, so the test stops here if there is
    // none.
    ASSERT_EQ(net->Count("home"), 1);
    net->Answer("home", 200, R"({"error":0,"uMoney":77,"wxCoin":3,"videoCount":12})");
    EXPECT_EQ(remote->Money(), 77);
    EXPECT_EQ(remote->WxCoin(), 3);
    EXPECT_EQ(remote->VideoCount, 12);

    auto endVideo = [this](const std::string& json) {
        auto reply = lang::json::Read<game::EndVideoNetReceiveData>(json);
        ASSERT_TRUE(reply);
        data->SetObserverData<game::EndVideoNetReceiveData>(
            "endVideo", std::make_shared<game::EndVideoNetReceiveData>(*reply));
    };
    // This reply spells its count VideoCount, with a capital, where home and login send
    // videoCount.
    endVideo(R"({"error":0,"VideoCount":13,"roi":0.5,"userNearestEcpm20":40,"videoRevenue":1.5})");
    EXPECT_EQ(remote->VideoCount, 13);
    EXPECT_DOUBLE_EQ(remote->roi, 0.5);
    EXPECT_DOUBLE_EQ(remote->userNearestEcpm20, 40);
    EXPECT_DOUBLE_EQ(remote->videoRevenue, 1.5);
    // Counts accepted end-of-video replies: 1 here, 2 after the partial reply, and still 2 after
    // the failed one.
    EXPECT_EQ(remote->VideoByPushCashMain, 1);
    // Figures the server did not send (-1) stay; a failed reply changes nothing.
    endVideo(R"({"error":0,"userNearestEcpm20":41})");
    EXPECT_EQ(remote->VideoCount, 13);
    EXPECT_DOUBLE_EQ(remote->roi, 0.5);
    EXPECT_DOUBLE_EQ(remote->userNearestEcpm20, 41);
    endVideo(R"({"error":1,"VideoCount":99})");
    EXPECT_EQ(remote->VideoCount, 13);
    EXPECT_EQ(remote->VideoByPushCashMain, 2);
}

// One run of the day and night loop: the local time it starts at and the events expected from it.
// An empty list means that no event may fire.
struct DayNightCase {
    const char* name;
    lang::DateTime start;
    std::vector<bool> events;  // the values of DayNightChange in order
};
// Names the case in test listings instead of its bytes.
void PrintTo(const DayNightCase& c, std::ostream* os) { *os << c.name; }

// The lobby fixture is already a test class, so the parameter is mixed in through
// WithParamInterface instead of TestWithParam.
class DayNight : public LobbyFixture, public testing::WithParamInterface<DayNightCase> {};

// The event needs two ticks on either side of the hour. From 05:59:57 the six-second run passes
// 06:00:00 after three seconds, so one tick reads hour 5 and the next hour 6, which gives true;
// passing from hour 19 to 20 gives false.
TEST_P(DayNight, FiresOnlyWhenOneTickIsInHourFiveOrNineteenAndTheNextInTheHourAfter) {
    PinZone();
    // The clock is set and the listener subscribed before the manager is created, so its first
    // tick already reads the chosen hour and no event is missed.
    lang::Clock::SetNowMs(lang::Clock::FromLocal(GetParam().start));
    std::vector<bool> seen;
    fw::App::Module<fw::IEventManager>()->Subscribe(fw::DayNightChange,
                                                    fw::EventDelegate1([&seen](const std::any& args) {
                                                        // The pointer form of any_cast yields null for
                                                        // another type instead of throwing, so a wrong
                                                        // payload shows up as a missing event.
                                                        if (auto* day = std::any_cast<bool>(&args))
                                                            seen.push_back(*day);
                                                    }));
    GameMgr::Instance();
    world.RunFor(6.0);
    EXPECT_EQ(seen, GetParam().events);
    // Six seconds of running must count at least five; the slack allows for where the first tick
    // falls.
    EXPECT_GE(GameMgr::Instance()->Data()->DailyOnLineTime, 5);
}

// Three cases start three seconds before an hour change. Midnight shows that an hour change alone
// is not enough, and MidMorning that merely being in daytime fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Hours, DayNight,
    testing::Values(DayNightCase{"Morning", lang::DateTime::Make(2026, 3, 2, 5, 59, 57), {true}},
                    DayNightCase{"Evening", lang::DateTime::Make(2026, 3, 2, 19, 59, 57), {false}},
                    DayNightCase{"MidMorning", lang::DateTime::Make(2026, 3, 2, 6, 30, 0), {}},
                    DayNightCase{"Midnight", lang::DateTime::Make(2026, 3, 2, 23, 59, 57), {}}),
    [](const testing::TestParamInfo<DayNightCase>& info) { return std::string(info.param.name); });

// The day check runs every five seconds, so from 23:59:48 it falls at 23:59:53, 23:59:58 and
// 00:00:03. The extra 0.1 s in the first run keeps each read clear of the moment of the check.
TEST_F(GameMgrTest, DayChangesAtLocalMidnightAndStartsTheDailyCountersAgain) {
    PinZone();
    lang::Clock::SetNowMs(lang::Clock::FromLocal(lang::DateTime::Make(2026, 3, 1, 23, 59, 48)));
    GameMgr* mgr = GameMgr::Instance();
    auto local = mgr->Data();
    // Values unlike a fresh day's, so that a reset is visible. The first two must be cleared at
    // midnight, while HaveSecondDayFirstLogin must still be true.
    local->TodaySignShowed = true;
    local->PushSignByVideoCount = 3;
    local->HaveSecondDayFirstLogin = true;
    mgr->InitDataTimer();

    world.RunFor(5.1);  // 23:59:53: the first check only marks the day
    const std::int64_t firstSeen = local->loginTime;
    EXPECT_GT(firstSeen, 0);
    EXPECT_TRUE(local->TodaySignShowed);
    EXPECT_EQ(net->Count("home"), 0);

    world.RunFor(5.0);  // 23:59:58: same day
    EXPECT_EQ(local->loginTime, firstSeen);
    EXPECT_TRUE(local->TodaySignShowed);

    world.RunFor(5.0);  // 00:00:03: a new day
    EXPECT_FALSE(local->TodaySignShowed);
    EXPECT_EQ(local->PushSignByVideoCount, 0);
    EXPECT_TRUE(local->HaveSecondDayFirstLogin);
    // About 15 s have been run since the start, so a value below 5 shows that the count began
    // again at midnight.
    EXPECT_LT(local->DailyOnLineTime, 5);
    EXPECT_GT(local->loginTime, firstSeen);
    EXPECT_EQ(world.log.Count("数据跨天了"), 1);
    // The day change itself asks for the home data; the test sends no such request.
    EXPECT_EQ(net->Count("home"), 1);

    // Four more checks fall into these 20 s, all on the new day, and none may report the change
    // again.
    world.RunFor(20.0);
    EXPECT_EQ(world.log.Count("数据跨天了"), 1);
}

// A saved loginTime from an earlier day makes the first check reset at once, where a start without
// one only marks the day. The test sets no clock, so it relies on the world starting on a later
// local day than 28 February 2026.
TEST_F(GameMgrTest, AStartOnALaterDayResetsAtTheFirstCheck) {
    PinZone();
    const std::int64_t yesterday = lang::Clock::FromLocal(lang::DateTime::Make(2026, 2, 28, 22, 0, 0));
    auto saved = std::make_shared<game::GameLocalData>();
    saved->loginTime = yesterday;
    saved->TodaySignShowed = true;
    // Saved before the manager is created, which then takes up this very object; that is why the
    // reset can be read through saved afterwards.
    data->SaveData<game::GameLocalData>(game::LocalDataKey::GameLocalData, saved);

    GameMgr* mgr = GameMgr::Instance();
    EXPECT_EQ(mgr->Data(), saved);
    mgr->InitDataTimer();
    world.RunFor(5.1);
    EXPECT_FALSE(saved->TodaySignShowed);
    EXPECT_EQ(net->Count("home"), 1);
}

// Tries both ends of the age scale: an account created at the moment of login, and one that is
// 86'400'000'000 ms, or 1000 days, old. The exact limits of the two checks are not probed.
TEST_F(GameMgrTest, YoungAccountsAndNewPlayers) {
    GameMgr* mgr = GameMgr::Instance();
    PublishLogin(R"({"error":0,"nowTime":1900000000000,"CreateTime":1900000000000})");
    EXPECT_TRUE(mgr->IsNewPlayer());
    EXPECT_TRUE(mgr->Check24Player());
    PublishLogin(R"({"error":0,"nowTime":1900000000000,"CreateTime":1813600000000})");
    EXPECT_FALSE(mgr->IsNewPlayer());
    EXPECT_FALSE(mgr->Check24Player());
}

}  // namespace
