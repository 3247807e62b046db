// The wire form of the request records and how the reply records read what the server sends,
// including replies that leave out what a reader needs.
#include <gtest/gtest.h>

#include "lang/Json.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"

namespace {

using namespace game;

// Every member is written even when it was never set: a number as 0, a flag as false, an optional
// text as null. The comparison is on the whole string, so reordering the fields of a record breaks
// it as much as renaming one does.
TEST(RequestRecords, WriteFieldsInOrderWithUnsetTextsAsNull) {
    RequestPlumoData plumo;
    plumo.channelCode = 3;
    plumo.oaid = "o-1";
    EXPECT_EQ(lang::json::Write(plumo),
              R"({"channelCode":3,"apkChannelCode":0,"vksGroup":0,"plUserId":null,"marketName":null,)"
              R"("signatureD":null,"shumengId":null,"oaid":"o-1","stringList":null})");
    // No value and an empty text stay distinct on the wire: the nullopt in unionId becomes null,
    // while the empty avatarUrl becomes "".
    EXPECT_EQ(lang::json::Write(RequestWeiXinBindData{"wx", std::nullopt, "昵称", ""}),
              R"({"wxOpenId":"wx","unionId":null,"nickName":"昵称","avatarUrl":""})");
    // 12.5 has an exact binary form, so the number prints without rounding digits.
    RequestGameAdInfoData ad;
    ad.ecpm = 12.5;
    ad.isPreLoad = true;
    EXPECT_EQ(
        lang::json::Write(ad),
        R"({"sourceId":null,"ecpm":12.5,"stgId":null,"adSourceType":0,"adPositionType":0,"sessionId":null,)"
        R"("adCodeId":null,"adAppPackageName":null,"isRewardVerify":false,"isSameResource":false,)"
        R"("isClick":false,"isPreLoad":true})");
}

// The bare reply shows which marks stand for a missing field: -1 for videoCount, no value for the
// bind record and the two draw lists, an empty text for sk. A reader has to test for these before
// using the field.
TEST(ReplyRecords, LoginReplyMarksWhatTheServerLeftOut) {
    auto bare = lang::json::Read<UserLoginNetReceiveData>(R"({"error":0,"redCoin":88})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->redCoin, 88);
    EXPECT_EQ(bare->videoCount, -1);
    EXPECT_FALSE(bare->userBindInfo.has_value());
    EXPECT_FALSE(bare->drawBeanMap.has_value());
    EXPECT_FALSE(bare->drawBeanLevel.has_value());
    EXPECT_EQ(bare->sk, "");

    // The spelling and kinds here are loose on purpose: "NowTime" fills nowTime and "NickName"
    // fills nickName, a number sent as text is parsed, a null text becomes "", and the number 1
    // sets a flag.
    auto full = lang::json::Read<UserLoginNetReceiveData>(
        R"({"Error":0,"NowTime":"1700000000000","userBindInfo":{"NickName":"小明","avatarUrl":null},)"
        R"("drawBeanMap":[0.3,1],"drawBeanLevel":[],"videoCount":4,"isBind":1})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->nowTime, 1700000000000);
    ASSERT_TRUE(full->userBindInfo);
    EXPECT_EQ(full->userBindInfo->nickName, "小明");
    EXPECT_EQ(full->userBindInfo->avatarUrl, "");
    EXPECT_EQ(full->drawBeanMap, (std::vector<float>{0.3f, 1.f}));
    EXPECT_EQ(full->drawBeanLevel, std::vector<int>{});  // present and empty is not absent
    EXPECT_EQ(full->videoCount, 4);
    EXPECT_TRUE(full->isBind);

    // A bind record of the wrong kind fails the whole reply instead of reaching a reader half-made.
    EXPECT_FALSE(lang::json::Read<UserLoginNetReceiveData>(R"({"userBindInfo":"小明"})"));
}

// A missing figure reads as -1 where zero would be a real answer. userNearestEcpm20 is the
// exception: it reads as 0, so a reader can't tell a missing value from a zero.
TEST(ReplyRecords, EndVideoDefaultsTellAbsentFiguresFromZero) {
    auto reply = lang::json::Read<EndVideoNetReceiveData>(R"({"error":0,"currentUMoney":5})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->VideoCount, -1);
    EXPECT_EQ(reply->videoRevenue, -1);
    EXPECT_EQ(reply->roi, -1);
    EXPECT_EQ(reply->userNearestEcpm20, 0);
    EXPECT_EQ(reply->currentUMoney, 5);
}

TEST(ReplyRecords, ListsAndTablesThatAReplyLeavesOutReadAsEmpty) {
    auto props = lang::json::Read<PropReceiveData>(R"({"error":0,"currentPropCount":[2,0]})");
    ASSERT_TRUE(props);
    EXPECT_EQ(props->currentPropCount, (std::vector<int>{2, 0}));
    EXPECT_TRUE(props->propCost.empty());
    // An explicit null for a list reads the same as leaving the list out, so readers can loop over
    // it without a check.
    auto sign = lang::json::Read<SignHomePageReceiveData>(R"({"error":0,"showList":null})");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->showList.empty());
    EXPECT_TRUE(sign->drawHistroy.empty());
    auto tasks = lang::json::Read<TaskRewardStateReceiveData>(R"({"error":0})");
    ASSERT_TRUE(tasks);
    EXPECT_TRUE(tasks->rewardState.empty());
    // The keys of rewardState must be numbers written as text. "one" is not, and this fails the
    // whole reply rather than dropping the entry.
    EXPECT_FALSE(lang::json::Read<TaskRewardStateReceiveData>(R"({"rewardState":{"one":{}}})"));
}

// Window numbers turn into kinds while the reply is read: 501 becomes PASS_LEVEL, 1 becomes
// DRAW_MAIN and 999 becomes OTHER, in the order sent.
TEST(ReplyRecords, PassReplyListsWindowsByKindWithFreeFormParameters) {
    auto pass = lang::json::Read<PassLevelNetReceiveData>(
        R"({"error":0,"level":7,"gameWinList":[501,1],"overWinList":[999],)"
        R"("winParamMap":{"501":{"money":30,"tips":["a"]}}})");
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->gameWinList, (std::vector<EWinType>{EWinType::PASS_LEVEL, EWinType::DRAW_MAIN}));
    EXPECT_EQ(pass->overWinList, std::vector<EWinType>{EWinType::OTHER});
    // The text key "501" has become the integer 501, while the values below it keep their JSON
    // kinds, here a number and a list.
    EXPECT_EQ(pass->winParamMap.at(501).at("money"), 30);
    EXPECT_EQ(pass->winParamMap.at(501).at("tips")[0], "a");
    auto bare = lang::json::Read<PassLevelNetReceiveData>(R"({"error":0})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->gameWinList.empty());
    EXPECT_TRUE(bare->winParamMap.empty());
}

}  // namespace
