// The heartbeat: one at once, then one every 30 s of play.
#include "rewards/heartbeat/ServerHeartBeatMgr.h"

#include <gtest/gtest.h>

#include "shell/net/ReplyRecords.h"
#include "tests/game/shell/LobbyTestSupport.h"

namespace {

// Both tests start the same singleton with Init, let the world clock bring on later beats, and
// answer through net, whose good replies GetData then returns.
class HeartBeat : public lobbytest::LobbyFixture {};

TEST_F(HeartBeat, GoesAtOnceAndThenEveryThirtySeconds) {
    game::ServerHeartBeatMgr::Instance()->Init();
    ASSERT_EQ(net->Count("heartBeat"), 1);
    EXPECT_TRUE(net->sent[0].encrypted);
    EXPECT_EQ(net->sent[0].body, lang::json::Json::object());

    world.RunFor(29.9);
    EXPECT_EQ(net->Count("heartBeat"), 1);
    world.RunFor(0.2);
    EXPECT_EQ(net->Count("heartBeat"), 2);
    // The clock stands at 30.1 s, so 60 s more reaches 90.1 s and takes in the beats at 60 and 90:
    // two become four.
    world.RunFor(60.0);
    EXPECT_EQ(net->Count("heartBeat"), 4);
}

TEST_F(HeartBeat, ReplyReachesItsObserversAndAFailureIsDropped) {
    auto* beat = game::ServerHeartBeatMgr::Instance();
    beat->Init();
    net->Answer("heartBeat", 417, "");
    // A 417 leaves no reply to read, and the next beat still goes out.
    EXPECT_EQ(beat->GetData(), nullptr);

    world.RunFor(30.1);
    net->Answer("heartBeat", 200, R"({"error":0,"uMoney":88,"taskRedPoint":true})");
    auto reply = beat->GetData();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->uMoney, 88);
    EXPECT_TRUE(reply->taskRedPoint);
}

}  // namespace
