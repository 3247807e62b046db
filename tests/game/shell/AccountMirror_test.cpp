// The account mirror's events and the device counters' daily reset and save form.
#include <gtest/gtest.h>

#include "framework/event/EventDefine.h"
#include "lang/Json.h"
#include "shell/data/GameLocalData.h"
#include "shell/data/GameRemoteData.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace {

using game::GameLocalData;
using game::GameRemoteData;

TEST(GameRemoteData, EveryMoneyOrDiamondSetQueuesMoneyChangedEvenWhenUnchanged) {
    // The log has to be listening before the drain that delivers the events.
    sdktest::EventLog money(fw::MoneyChanged);
    GameRemoteData remote;
    remote.SetMoney(120);
    remote.SetMoney(120);
    remote.SetWxCoin(5);
    EXPECT_EQ(money.Count(), 0);  // queued, not delivered at once
    sdktest::Drain();
    // Two money sets and one coin set make three events: the setters do not compare with the old
    // value, so the repeated 120 counts too.
    EXPECT_EQ(money.Count(), 3);
    EXPECT_EQ(remote.Money(), 120);
    // The second set moved the first 120 into preMoney. The coin was set once, so preWxCoin still
    // holds the starting 0.
    EXPECT_EQ(remote.preMoney, 120);
    EXPECT_EQ(remote.WxCoin(), 5);
    EXPECT_EQ(remote.preWxCoin, 0);
    EXPECT_FALSE(money.Args()[0].has_value());
}

TEST(GameRemoteData, LevelChangeQueuesUpdateLevelOnlyWhenTheLevelDiffers) {
    sdktest::EventLog level(fw::UpdateLevel);
    sdktest::EventLog money(fw::MoneyChanged);
    GameRemoteData remote;
    // The level starts at 0, so this queues nothing. Of the four sets, 0 to 3 and 3 to 4 are the
    // two that count.
    remote.SetLevel(0);
    remote.SetLevel(3);
    remote.SetLevel(3);
    remote.SetLevel(4);
    remote.SetDrawMoney(30);
    sdktest::Drain();
    EXPECT_EQ(level.Count(), 2);
    EXPECT_EQ(remote.Level(), 4);
    EXPECT_EQ(remote.DrawMoney(), 30);
    // Draw money is kept apart from the balance and must not raise the money event.
    EXPECT_EQ(money.Count(), 0);
}

TEST(GameLocalData, DailyResetClearsOnlyTheDailyCounters) {
    GameLocalData local;
    local.DailyOnLineTime = 300;
    local.PushSignByVideoCount = 5;
    local.SmallCashShowCNT = 2;
    local.TodaySignShowed = true;
    local.HaveSecondDayFirstLogin = true;
    local.loginTime = 1700000000000;
    local.AliRTAResult = 1;
    local.MainAlipayCashStamp = 1700000001000;
    local.ForceEliminateRedVideoCount = 4;
    local.reduceCashLevel = 9;

    // The first four fields set above go back to zero or false, and the other six keep their
    // values. A new field needs a place on one side of this split.
    local.ResetDailyData();
    EXPECT_EQ(local.DailyOnLineTime, 0);
    EXPECT_EQ(local.PushSignByVideoCount, 0);
    EXPECT_EQ(local.SmallCashShowCNT, 0);
    EXPECT_FALSE(local.TodaySignShowed);
    EXPECT_TRUE(local.HaveSecondDayFirstLogin);
    EXPECT_EQ(local.loginTime, 1700000000000);
    EXPECT_EQ(local.AliRTAResult, 1);
    EXPECT_EQ(local.MainAlipayCashStamp, 1700000001000);
    EXPECT_EQ(local.ForceEliminateRedVideoCount, 4);
    EXPECT_EQ(local.reduceCashLevel, 9);
}

TEST(GameLocalData, SaveFormKeepsTheFieldNamesAndAnOlderFileLoadsTheRestAsZero) {
    GameLocalData local;
    local.loginTime = 1700000000000;
    // The text is compared whole, so renaming, adding or moving a saved field fails here. Stored
    // values are found again by these names.
    EXPECT_EQ(lang::json::Write(local),
              R"({"DailyOnLineTime":0,"HaveSecondDayFirstLogin":false,"loginTime":1700000000000,)"
              R"("PushSignByVideoCount":0,"AliRTAResult":0,"MainAlipayCashStamp":0,"SmallCashShowCNT":0,)"
              R"("TodaySignShowed":false,"ForceEliminateRedVideoCount":0,"reduceCashLevel":0})");
    // Just two keys are present. The missing ones keep their zero or false instead of failing the
    // read, so a save written before a field existed still loads.
    auto older = lang::json::Read<GameLocalData>(R"({"DailyOnLineTime":61,"TodaySignShowed":true})");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->DailyOnLineTime, 61);
    EXPECT_TRUE(older->TodaySignShowed);
    EXPECT_EQ(older->loginTime, 0);
    EXPECT_FALSE(older->HaveSecondDayFirstLogin);
}

}  // namespace
