/*
 * Checks the starting figures, the platform bindings and the cloud-save guard of a UserAccount.
 * Each test builds its own account, so no figure or binding carries over between them. Bind events
 * go through the queue and are counted after a drain, while the guard is seen through a captured
 * log line.
 */
#include "sdk/user/UserAccount.h"

#include <gtest/gtest.h>

#include "framework/event/EventDefine.h"
#include "platform/engine/Debug.h"
#include "sdk/facade/PL.h"
#include "sdk/user/BigDataInfo.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace {

using game::PlatformData;
using game::UserAccount;

TEST(UserAccount, InitSetsTheAverageEcpmAndLeavesTheServerFigures) {
    UserAccount account;
    EXPECT_EQ(account.EcpmAve(), 0);
    account.SetTodayVideoCount(7);
    account.SetROI(1.2);
    // Moves the average from 0 to 29.9 and must leave 7 and 1.2 alone, which were set before it.
    account.init();
    EXPECT_EQ(account.EcpmAve(), 29.9);
    EXPECT_EQ(account.TodayVideoCount(), 7);
    EXPECT_EQ(account.ROI(), 1.2);
    account.SetEcpmAve(35.5);
    EXPECT_EQ(account.EcpmAve(), 35.5);
}

TEST(UserAccount, BindingReplacesPerTypeAndQueuesAnEventEachTime) {
    sdktest::EventLog bound(fw::PL_LOGINPLATFORM_SUCCESS);
    UserAccount account;
    account.init();
    auto first = std::make_shared<PlatformData>();
    first->openId = "first";
    auto second = std::make_shared<PlatformData>();
    second->openId = "second";
    account.BindPlatformData("wx", first);
    account.BindPlatformData("wx", second);
    sdktest::Drain();
    EXPECT_EQ(account.GetPlatformData("wx"), second);
    EXPECT_EQ(account.GetPlatformData("alipay"), nullptr);
    // Two binds under one type give two events, though the first record is gone.
    EXPECT_EQ(bound.Count(), 2);
    EXPECT_FALSE(bound.Args()[0].has_value());

    // A second init also drops the bindings.
    account.init();
    EXPECT_EQ(account.GetPlatformData("wx"), nullptr);
}

TEST(UserAccount, CloudSaveNeedsTheStartUpData) {
    engine::LogCapture log;
    UserAccount account;
    account.init();
    bool called = false;
    auto info = std::make_shared<game::BigDataInfo>();
    info->Error = [&] { called = true; };
    info->UseLocal = [&] { called = true; };
    ASSERT_EQ(game::PL::GlobalData(), nullptr);
    account.GetBigData(info);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "UserAccount::GetBigData->没有账号数据,不可使用"));
    // Neither callback runs, so the warning is the only trace of the refused call.
    EXPECT_FALSE(called);
}

}  // namespace
