/*
 * Checks the plain records that pass between the SDK and its host: copies of ad requests, default
 * values, and the JSON form of each. The clone tests change or call the copy and then look at the
 * original. The JSON tests read literal texts, with keys left out, unknown or in another case, and
 * check that reading still succeeds. Written JSON is compared as exact text, so key order counts.
 * Each test builds its own records and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/Json.h"
#include "sdk/bridge/PLRecords.h"
#include "sdk/facade/PLGlobalData.h"
#include "sdk/user/PlatformData.h"

namespace {

using namespace game;

TEST(AdRequestClone, KeepsEveryFieldAndSharesTheCallbacks) {
    std::vector<std::string> heard;
    auto original = std::make_shared<InterstitialAdInfo>();
    original->Serial = 4;
    original->Code = "caller";
    original->ForceShow = true;
    original->Click = [&] { heard.push_back("click"); };
    original->Error = [&] { heard.push_back("caller error"); };

    auto clone = original->Clone();
    clone->Code = "chosen";
    // Replaces the callback on the copy only; the original must still call its own, which the
    // order in heard shows.
    clone->Error = [&] { heard.push_back("clone error"); };

    EXPECT_EQ(clone->Serial, 4);
    EXPECT_TRUE(clone->ForceShow);
    EXPECT_EQ(original->Code, "caller");
    clone->Click.Invoke();
    clone->Error.Invoke();
    original->Error.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "clone error", "caller error"}));
    // A callback that was not replaced compares equal to the original's, although the two requests
    // are separate objects.
    EXPECT_TRUE(clone->Click == original->Click);
}

TEST(AdRequestClone, SplashAndRewardKeepTheirOwnFields) {
    // These requests live on the stack, so Clone must work without a shared owner.
    SplashAdInfo splash;
    splash.Type = 2;
    splash.Delay = 3;
    splash.MinEcpm = 12.5f;
    auto splashClone = splash.Clone();
    EXPECT_EQ(splashClone->Type, 2);
    EXPECT_EQ(splashClone->Delay, 3);
    EXPECT_EQ(splashClone->MinEcpm, 12.5f);

    // Starts at a value other than 42, so the last check also proves that the callback ran.
    double seen = 0;
    RewardAdInfo reward;
    reward.Title = "标题";
    reward.Message = "内容";
    reward.AdPlayInfo = [&](const AdPlayInfo& info) { seen = info.ecpm; };
    auto rewardClone = reward.Clone();
    EXPECT_EQ(rewardClone->Title, "标题");
    EXPECT_EQ(rewardClone->Message, "内容");
    AdPlayInfo impression;
    impression.ecpm = 42;
    rewardClone->AdPlayInfo.Invoke(impression);
    EXPECT_EQ(seen, 42);
}

TEST(LoginPlatformInfo, AsksForWeChatUnlessTold) { EXPECT_EQ(LoginPlatformInfo{}.PlatformType, "wx"); }

// The text "3" is read into a number, the unknown key is skipped although it holds an array, and
// the absent marketingPlatform becomes an empty text.
TEST(HostRecords, StartUpDataKeepsAnEmptyMarketingPlatformAndReadsTheRest) {
    auto data = lang::json::Read<PLGlobalData>(
        R"({"debug":true,"gameid":"1001","deviceId":"d-1","apkChannelCode":70,"vksGroup":"3","unknown":[1]})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->debug);
    EXPECT_EQ(data->gameid, "1001");
    EXPECT_EQ(data->deviceId, "d-1");
    EXPECT_EQ(data->apkChannelCode, 70);
    EXPECT_EQ(data->vksGroup, 3);
    EXPECT_EQ(data->marketingPlatform, "");
}

TEST(HostRecords, ImpressionKeysMatchWithoutRegardToCase) {
    auto upper = lang::json::Read<AdPlayInfo>(
        R"({"ECPM":35.5,"AdSourceType":1,"isClick":true,"cmd":"reportpkgname"})");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->ecpm, 35.5);
    EXPECT_EQ(upper->adSourceType, 1);
    EXPECT_TRUE(upper->isClick);

    auto none = lang::json::Read<AdPlayInfo>(R"({"foo":1,"bar":"x"})");
    ASSERT_TRUE(none);
    // Comparing the written forms covers all written fields at once: unknown keys alone must leave
    // a default record.
    EXPECT_EQ(lang::json::Write(*none), lang::json::Write(AdPlayInfo{}));
}

TEST(HostRecords, LoginResultWithAndWithoutProfile) {
    auto bare = lang::json::Read<PlatformData>(R"({"openId":"o","accessToken":"t","expireIn":7200})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->openId, "o");
    EXPECT_EQ(bare->expireIn, 7200);
    EXPECT_FALSE(bare->userInfo.has_value());

    auto full = lang::json::Read<PlatformData>(
        R"({"userInfo":{"nickName":"玩家","iconUrl":"http://a/b.png","sex":1}})");
    // Tests the record and then its profile before either is dereferenced. This text has no
    // openId, and reading still succeeds.
    ASSERT_TRUE(full && full->userInfo);
    EXPECT_EQ(full->userInfo->nickName, "玩家");
    EXPECT_EQ(full->userInfo->sex, 1);
}

// serial is assigned first here but written last, so the order is the record's own. Unset texts
// appear as null, neither left out nor written as "".
TEST(HostRecords, DownloadRequestWritesSerialLastAndNullTexts) {
    DownLoadAppInfo info;
    info.serial = 5;
    info.appid = "app";
    EXPECT_EQ(lang::json::Write(info), R"({"appid":"app","download_url":null,"title":null,"serial":5})");
}

}  // namespace
