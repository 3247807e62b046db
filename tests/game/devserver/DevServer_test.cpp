/*
 * Drives the development server over real HTTP and checks its replies, the requests it records and
 * the accounts it keeps. Player logs in with an RSA key, takes the payload key out of the reply's
 * sk, then scrambles its calls and opens the replies with it. The fixture starts a server for each
 * test; tests use PutAccount and FindAccount to set up and inspect state behind the protocol. A
 * call needs a login first, and a test's steps usually build on one another, because the account
 * carries over from call to call.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "lang/Clock.h"
#include "lang/Json.h"
#include "lang/UrlEncode.h"
#include "platform/engine/Debug.h"
#include "sdk/crypto/EDcodeString.h"
#include "sdk/crypto/RSACrypto.h"
#include "shell/net/PassLevelReceiveData.h"
#include "shell/net/ReplyRecords.h"
#include "tools/devserver/Routes.h"
#include "tools/devserver/Server.h"

namespace {

using lang::json::Json;

// A player's side of the protocol, written with the plain HTTP library: the login with the RSA key
// exchange, then scrambled calls with the key it got.
class Player {
public:
    Player(int port, std::string openId) : port_(port), openId_(std::move(openId)) {}

    // The login reply as it came; on success the payload key is taken from it.
    std::optional<game::UserLoginNetReceiveData> Login(const std::string& path = "userLogin") {
        // Only the public half travels, as the token; XmlString stays here and opens the sk that
        // the server sealed to it.
        auto rsa = game::RSACrypto::GenerateRSAKey();
        // The values are encoded here because Post turns the library's own encoding off. The space
        // in "u 1" and the Chinese platform name make a missing decoding step on the server
        // visible.
        std::string query = "token=" + lang::UrlEncode(rsa->PublicKey) +
                            "&plUserId=" + lang::UrlEncode("u 1") + "&openId=" + lang::UrlEncode(openId_) +
                            "&gameId=7&marketingPlatform=" + lang::UrlEncode("华为") +
                            "&timeStramp=1700000000000";
        auto res = Post(path + "?" + query);
        // A failed connection and a refusing status both give nullopt, but a 200 with a non-zero
        // error still returns the record. Callers therefore check error as well as the optional.
        if (!res || res->status != 200) return std::nullopt;
        auto reply = lang::json::Read<game::UserLoginNetReceiveData>(res->body);
        // The key is replaced only on error 0, so after a refused login the player goes on with
        // the key it had. An sk that does not open leaves an empty key rather than the old one.
        if (reply && reply->error == 0)
            key = game::RSACrypto::RSADecrypt(reply->sk, rsa->XmlString).value_or("");
        return reply;
    }

    // Target of a scrambled call, in the game's envelope.
    std::string Target(const std::string& path, const std::string& json, const std::string& withKey) const {
        // The openId stays outside the scrambled parm because the server needs it to find the
        // session key that opens the text. It is added unencoded, so test ids must hold only
        // characters that a URL allows. The key is a parameter so that a test can send with a
        // stale key or somebody else's.
        return path + "?parm=" + lang::UrlEncode(game::EDcodeString::EncodeString(json, withKey)) +
               "&openId=" + openId_ + "&gameId=7";
    }

    httplib::Result Call(const std::string& path, const std::string& json = R"({"openId":"x"})") {
        return Post(Target(path, json, key));
    }

    // The unscrambled reply text, or nullopt when the body is no scrambler output.
    std::optional<std::string> Open(const httplib::Result& res) const {
        if (!res) return std::nullopt;
        return game::EDcodeString::DecodeString(res->body, key);
    }

    template <class T>
    std::optional<T> Reply(const httplib::Result& res) const {
        // Transport, unscrambling and reading the record can each fail, and each gives nullopt, so
        // one ASSERT on the result covers the three.
        std::optional<std::string> text = Open(res);
        return text ? lang::json::Read<T>(*text) : std::nullopt;
    }

    httplib::Result Post(const std::string& target,
                         std::chrono::milliseconds readTimeout = std::chrono::seconds(5)) {
        // A new client for each call: players share no connection, and each can run on a thread of
        // its own. The time-out limits only how long this side waits for the reply.
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(readTimeout);
        client.set_url_encode(false);  // the targets are encoded already, as the game's are
        return client.Post("/" + target);
    }

    const std::string& OpenId() const { return openId_; }
    // Public so that a test can plant a key the server never issued, or compare and reuse an old
    // one.
    std::string key;

private:
    int port_;
    std::string openId_;
};

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetSilent(true);
        // Start answers 0 when it cannot listen. A fatal failure in SetUp keeps the test body from
        // running, so the tests need not check the port again.
        port = server.Start();
        ASSERT_GT(port, 0);
    }

    // An account in mid-game whose main fields hold different numbers: level 5, 1234 red, 56
    // diamonds, 30 withdrawable, 2 draws, 9 videos. A reply that takes its value from the wrong
    // field therefore fails its check.
    devserver::Account Rich() {
        devserver::Account a;
        a.level = 5;
        a.redCoin = 1234;
        a.wxCoin = 56;
        a.drawMoney = 30;
        a.redCoinCounted = a.redCoin;  // all of it already counted: 30 cents withdrawable
        a.drawCount = 2;
        a.videoCount = 9;
        return a;
    }

    // Declared before the server, so it is constructed first and destroyed after it, and is still
    // there while the server shuts down.
    engine::LogCapture log;
    devserver::Server server;
    int port = 0;
};

TEST_F(DevServerTest, LoginSealsAPayloadKeyThatScramblesTheNextCalls) {
    // An account put before the login is the one the login reports; without it the login would
    // make a new one at level 1.
    server.PutAccount("dev-1", Rich());
    Player player(port, "dev-1");
    auto login = player.Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, 0);
    EXPECT_EQ(login->idiomLevel, 5);
    EXPECT_EQ(login->redCoin, 1234);
    EXPECT_EQ(login->wxCoin, 56);
    EXPECT_EQ(login->videoCount, 9);
    EXPECT_GT(login->nowTime, 0);
    EXPECT_FALSE(login->drawBeanMap);
    EXPECT_FALSE(login->drawBeanLevel);

    // The key is what the scrambler needs to read back every text: distinct units, none a-z, and
    // enough of them for four digits to hold any code point.
    const std::string& key = player.key;
    // 33 is the smallest count that works: 33^4 is 1,185,921, which covers the 1,114,112 code
    // points, while 32^4 is only 1,048,576.
    ASSERT_GE(key.size(), 33u);
    // A set drops repeats, so equal sizes mean that no unit occurs twice. With a repeated unit,
    // one digit would have two readings.
    EXPECT_EQ(std::set<char>(key.begin(), key.end()).size(), key.size());
    for (char c : key) EXPECT_FALSE(c >= 'a' && c <= 'z') << key;
    EXPECT_TRUE(server.HasSession("dev-1"));
    // The payload key opens the whole session, so it must not appear in what the server logs.
    EXPECT_FALSE(log.Contains(key));

    // The login's plain fields are recorded in the order sent, decoded.
    auto sent = lang::json::Parse(server.LastRequest("userLogin").value_or(""));
    ASSERT_TRUE(sent);
    std::vector<std::string> names;
    // Names are gathered in the tree's own order, so the comparison below also catches a field
    // that moved. This relies on a Json type that keeps insertion order, since the expected names
    // are not sorted.
    for (auto it = sent->begin(); it != sent->end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"token", "plUserId", "openId", "gameId", "marketingPlatform",
                                               "timeStramp"}));
    EXPECT_EQ((*sent)["plUserId"], "u 1");
    EXPECT_EQ((*sent)["marketingPlatform"], "华为");

    const std::string body = R"({"openId":"dev-1","gameId":7,"marketingPlatform":"华为","timeStramp":1})";
    auto res = player.Call("home", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto home = player.Reply<game::HomeInfoReceiveData>(res);
    ASSERT_TRUE(home) << res->body;
    EXPECT_EQ(home->error, 0);
    EXPECT_EQ(home->uMoney, 1234);
    EXPECT_EQ(home->wxCoin, 56);
    EXPECT_EQ(home->videoCount, 9);
    // LastRequest holds the unscrambled body, byte for byte as it was sent, while LastTarget holds
    // the target as it came over the wire. Building the target a second time gives the same text
    // only because the scrambler's output depends on nothing but text and key.
    EXPECT_EQ(server.LastRequest("home"), body);
    EXPECT_EQ(server.RequestCount("home"), 1);
    EXPECT_EQ(server.LastTarget("home"), "/" + player.Target("home", body, player.key));
}

TEST_F(DevServerTest, DebugLoginWorksTheSameAndMakesTheAccount) {
    Player player(port, "fresh");
    auto login = player.Login("userDebugLogin");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, 0);
    // This openId was never put, so the login itself creates the account, with the starting
    // values: level 1 and nothing earned.
    EXPECT_EQ(login->idiomLevel, 1);
    EXPECT_EQ(login->redCoin, 0);
    EXPECT_EQ(login->videoCount, 0);
    // The reply's two times and the account's two are compared to the millisecond, so one login
    // must stamp them from a single clock reading.
    EXPECT_EQ(login->CreateTime, login->nowTime);
    EXPECT_FALSE(login->userBindInfo);
    EXPECT_FALSE(player.key.empty());
    auto account = server.FindAccount("fresh");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->createTime, login->nowTime);
    EXPECT_EQ(account->loginTime, login->nowTime);
}

TEST_F(DevServerTest, EveryStartUpPathAnswersItsRecord) {
    // Fix the day so the sign-in page and the daily counters have a known today.
    lang::Clock::SetNowMs(lang::Clock::FromLocal(lang::DateTime::Make(2026, 3, 2, 10, 0, 0)));
    devserver::Account a = Rich();
    a.clearCount = 15;
    // Row 0's pass reward is marked as taken and row 1's is not, so the two rows have to report
    // different states below.
    a.passTaken = {0};
    a.signedDays = 2;
    a.todayVideoCount = 4;
    a.today = 20260301;  // yesterday: today's count starts again
    a.isBind = true;
    a.nickName = "小明";
    a.avatarUrl = "http://a/b.png";
    server.PutAccount("dev-2", a);
    Player player(port, "dev-2");
    auto login = player.Login();
    ASSERT_TRUE(login && login->error == 0);
    ASSERT_TRUE(login->userBindInfo);
    EXPECT_EQ(login->userBindInfo->nickName, "小明");

    const auto tasks = devserver::LoadTaskTable();
    ASSERT_GE(tasks.size(), 2u);  // rows 0 and 1 reach pass targets 2 and 3 at level 5

    struct Case {
        std::string path;
        std::string body;
        std::function<void(const Json&)> check;
    };
    // The cases run in this order against one account. Most only read it, but the adInfo cases
    // build on each other, so they cannot be reordered freely.
    const std::vector<Case> cases = {
        {"plumodata/syncPLData", R"({"channelCode":3,"oaid":"o%2B1"})",
         [&](const Json&) {
             // The stored text must keep its literal %2B. Decoding the body once more than it was
             // encoded would turn it into a plus sign.
             EXPECT_EQ(server.FindAccount("dev-2")->plData, R"({"channelCode":3,"oaid":"o%2B1"})");
         }},
        {"home", "{}", [](const Json& r) { EXPECT_EQ(r["uMoney"], 1234); }},
        {"heartBeat", "{}",
         [](const Json& r) {
             EXPECT_EQ(r["uMoney"], 1234);
             EXPECT_EQ(r["taskRedPoint"], true);  // row 1's pass reward waits
         }},
        {"task/getRewardState", "{}",
         [&](const Json& r) {
             auto reply = lang::json::FromJson<game::TaskRewardStateReceiveData>(r);
             ASSERT_TRUE(reply);
             ASSERT_EQ(reply->rewardState.size(), tasks.size());
             // The states read 2 for a reward already claimed, 1 for one that waits, and 0 for a
             // target not yet reached.
             const auto& row0 = reply->rewardState.at(0);
             EXPECT_EQ(row0.PassState, 2);  // claimed
             // Progress stops at the target: a player at level 5 shows 2 against a target of 2, so
             // the page never shows more than the full amount for this row.
             EXPECT_EQ(row0.PassCount, tasks[0].PassTarget);
             EXPECT_EQ(reply->rewardState.at(1).PassState, 1);
             // The same cap holds for clears. With 15 clears, a target of 10 would show 10 and
             // state 1, and a target of 20 would show 15 and state 0.
             EXPECT_EQ(row0.ClearCount, std::min(15, tasks[0].ClearTarget));
             EXPECT_EQ(row0.ClearState, 15 >= tasks[0].ClearTarget ? 1 : 0);
             // The map is ordered by row, so rbegin is the last row, whose pass target lies beyond
             // level 5.
             EXPECT_EQ(reply->rewardState.rbegin()->second.PassState, 0);
         }},
        {"alipay/signHomePage", "{}",
         [](const Json& r) {
             EXPECT_EQ(r["showList"], Json::parse("[200,200,300,500,800,1000,8800]"));
             // In the history 1 is a day drawn, 0 the day open now and -1 a day still to come.
             // With signedDays at 2 and nothing drawn today, the third day is the open one.
             EXPECT_EQ(r["drawHistroy"], Json::parse("[1,1,0,-1,-1,-1,-1]"));
         }},
        {"mainCashDrawPage", "{}",
         [](const Json& r) {
             EXPECT_EQ(r["uMoney"], 1234);
             EXPECT_EQ(r["wxCoin"], 56);
             EXPECT_EQ(r["drawMoney"], 30);
             EXPECT_EQ(r["mCount"], 2);
         }},
        {"idiom/levelinfo", "{}",
         [](const Json& r) {
             EXPECT_EQ(r["level"], 5);
             EXPECT_EQ(r["levelCount"], 4);
         }},
        {"adInfo", R"({"ecpm":30.0,"isPreLoad":false})",
         [](const Json& r) {
             // The next case, an ad of 10 that was only preloaded, moves this value to 20, the
             // mean of 30 and 10. Preloaded ads thus count here, although they add nothing to the
             // revenue checked at the end.
             EXPECT_DOUBLE_EQ(r["PlayerValue"].get<double>(), 30.0);
             EXPECT_EQ(r["todayVideoCount"], 0);
         }},
        {"adInfo", R"({"ecpm":10.0,"isPreLoad":true})",
         [](const Json& r) { EXPECT_DOUBLE_EQ(r["PlayerValue"].get<double>(), 20.0); }},
        {"adInfo", R"({"ecpm":"lots"})", [](const Json& r) { EXPECT_EQ(r["error"], 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.body);
        auto res = player.Call(c.path, c.body);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        auto text = player.Open(res);
        ASSERT_TRUE(text) << res->body;
        auto tree = lang::json::Parse(*text);
        ASSERT_TRUE(tree && tree->is_object()) << *text;
        // The "lots" case is the one request meant to be refused, and its own check expects error
        // 1; the other replies must carry error 0.
        if (c.body.find("lots") == std::string::npos) {
            EXPECT_EQ((*tree)["error"], 0);
        }
        c.check(*tree);
    }
    // Only shown ads earn: 30 eCPM is 0.03 yuan.
    EXPECT_DOUBLE_EQ(server.FindAccount("dev-2")->videoRevenue, 0.03);
}

TEST_F(DevServerTest, AnUnknownPathAnswersNoData) {
    Player player(port, "dev-3");
    ASSERT_TRUE(player.Login());
    auto res = player.Call("no/such/path");
    auto reply = player.Reply<fw::BaseNetReceiveData>(res);
    ASSERT_TRUE(reply);
    // An unknown path is no HTTP failure: the reply still comes scrambled with the session key and
    // carries the error in the record. The request is counted as well.
    EXPECT_EQ(reply->error, -2);
    EXPECT_EQ(server.RequestCount("no/such/path"), 1);
}

TEST_F(DevServerTest, CallsThatCannotBeReadAreRefused) {
    Player stranger(port, "never-logged-in");
    // The planted key has a form the scrambler can work with, so the request itself is well made.
    // The 401 therefore comes from the missing session, not from a text that cannot be read.
    stranger.key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    auto res = stranger.Call("home");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);

    Player player(port, "dev-4");
    ASSERT_TRUE(player.Login());
    // Four ways to be unreadable within a valid session: a parm that is no scrambler output, no
    // parm, JSON that is not an object, and text that is not JSON. They answer 400, which keeps
    // them apart from the 401 of a missing session.
    for (const std::string& target : std::vector<std::string>{
             "home?parm=~~~&openId=dev-4&gameId=7", "home?openId=dev-4&gameId=7",
             player.Target("home", "[1,2]", player.key), player.Target("home", "not json", player.key)}) {
        res = player.Post(target);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << target;
    }
    // One request from the stranger and four from the player make 5. Requests are counted even
    // when refused, but a body is recorded only once it could be read, so there is no last
    // request.
    EXPECT_EQ(server.RequestCount("home"), 5);
    EXPECT_FALSE(server.LastRequest("home"));

    // A GET is no call of the protocol.
    httplib::Client client("127.0.0.1", port);
    res = client.Get("/home");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 405);
}

TEST_F(DevServerTest, ALoginWithoutAUsableTokenIsRefused) {
    // The cases are a token that is no key, an empty one, one that decodes to "%%", and none at
    // all.
    for (const std::string query : {"token=bm90IGEga2V5&openId=dev-5", "token=&openId=dev-5",
                                    "token=%25%25&openId=dev-5", "openId=dev-5"}) {
        Player player(port, "dev-5");
        auto res = player.Post("userLogin?" + query);
        ASSERT_TRUE(res);
        auto reply = lang::json::Read<game::UserLoginNetReceiveData>(res->body);
        ASSERT_TRUE(reply) << res->body;
        // No key has been agreed at this point, so the refusal is plain JSON with status 200 and
        // error 1, and Post's body is read directly instead of through Open.
        EXPECT_EQ(reply->error, 1) << query;
        EXPECT_TRUE(reply->sk.empty());
    }
    // A refused login leaves no trace: the token has to be judged before an account or a session
    // is made for the openId.
    EXPECT_FALSE(server.HasSession("dev-5"));
    EXPECT_FALSE(server.FindAccount("dev-5"));
}

TEST_F(DevServerTest, ANewLoginRetiresTheOldKey) {
    Player player(port, "dev-6");
    ASSERT_TRUE(player.Login());
    const std::string oldKey = player.key;
    ASSERT_TRUE(player.Login());
    ASSERT_NE(player.key, oldKey);

    auto res = player.Post(player.Target("home", "{}", oldKey));
    ASSERT_TRUE(res);
    // The account still has a session, only with another key, so the old text fails to unscramble
    // and gives 400 rather than 401.
    EXPECT_EQ(res->status, 400);
    auto home = player.Reply<game::HomeInfoReceiveData>(player.Call("home", "{}"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->error, 0);
}

TEST_F(DevServerTest, TwoAccountsAreKeptApart) {
    devserver::Account a = Rich();
    devserver::Account b;
    // Only redCoin is set, so Bob keeps the default level 1, against Alice's 5 in the level check
    // at the end.
    b.redCoin = 7;
    server.PutAccount("alice", a);
    server.PutAccount("bob", b);
    Player alice(port, "alice");
    Player bob(port, "bob");
    ASSERT_TRUE(alice.Login());
    ASSERT_TRUE(bob.Login());
    // The cross-account check below means something only if the two keys differ. There the openId
    // names Alice, so the server tries her key on a text scrambled with Bob's.
    EXPECT_NE(alice.key, bob.key);

    auto aliceHome = alice.Reply<game::HomeInfoReceiveData>(alice.Call("home", "{}"));
    auto bobHome = bob.Reply<game::HomeInfoReceiveData>(bob.Call("home", "{}"));
    ASSERT_TRUE(aliceHome && bobHome);
    EXPECT_EQ(aliceHome->uMoney, 1234);
    EXPECT_EQ(bobHome->uMoney, 7);

    // Bob's key does not open Alice's account.
    auto res = bob.Post(alice.Target("home", "{}", bob.key));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);

    auto aliceLevel = alice.Reply<game::LevelInfoNetReceiveData>(alice.Call("idiom/levelinfo", "{}"));
    auto bobLevel = bob.Reply<game::LevelInfoNetReceiveData>(bob.Call("idiom/levelinfo", "{}"));
    ASSERT_TRUE(aliceLevel && bobLevel);
    EXPECT_EQ(aliceLevel->level, 5);
    EXPECT_EQ(bobLevel->level, 1);
}

TEST_F(DevServerTest, TheBoardPathsCountTriplesSpendPropsAndMoveTheLevelOnlyOnAPass) {
    Player player(port, "carol");
    ASSERT_TRUE(player.Login());
    auto level = [&] { return player.Reply<game::LevelInfoNetReceiveData>(player.Call("idiom/levelinfo", "{}"))->level; };
    EXPECT_EQ(level(), 1);

    // One accepted answer adds one to clearCount, whatever the level, so the replies read 1 and
    // then 2.
    for (int expected : {1, 2}) {
        auto clear = player.Reply<game::MatchClearReceiveData>(player.Call("idiom/answer", R"({"type":4})"));
        ASSERT_TRUE(clear);
        EXPECT_EQ(clear->error, 0);
        EXPECT_EQ(clear->clearCount, expected);
    }
    // A type outside the known ones is refused.
    EXPECT_EQ(player.Reply<game::MatchClearReceiveData>(player.Call("idiom/answer", R"({"type":30})"))->error, 1);
    EXPECT_EQ(level(), 1);  // triples do not move the level

    auto props = player.Reply<game::PropReceiveData>(player.Call("getPropCount", "{}"));
    ASSERT_TRUE(props);
    // A new account holds one of each of the first three props and no relife, which is index 3.
    // These starting props do not count as obtained, so getPropCount is still zero throughout.
    EXPECT_EQ(props->currentPropCount, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(props->getPropCount, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(props->maxCount.size(), 4u);
    EXPECT_EQ(props->videoTimes.size(), 4u);
    // There is one price more than there are props: the fifth is for the extra slot, which
    // unlockExtraGrid sells.
    EXPECT_EQ(props->propCost.size(), 5u);

    auto spend = [&](const char* body) {
        return player.Reply<fw::BaseNetReceiveData>(player.Call("reducePropCount", body))->error;
    };
    EXPECT_EQ(spend(R"({"index":1})"), 0);
    EXPECT_EQ(spend(R"({"index":1})"), 1);  // none left
    EXPECT_EQ(spend(R"({"index":3})"), 1);  // a relife is spent only once it was got
    EXPECT_EQ(spend(R"({"index":7})"), 1);
    EXPECT_EQ(spend("{}"), 1);
    // Only the first spend went through and took index 1 from 1 to 0. The refused ones, among them
    // an index out of range and a missing one, changed nothing.
    EXPECT_EQ(player.Reply<game::PropReceiveData>(player.Call("getPropCount", "{}"))->currentPropCount,
              (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(player.Reply<fw::BaseNetReceiveData>(player.Call("resetPropCount", "{}"))->error, 0);

    auto pass = player.Reply<game::PassLevelNetReceiveData>(player.Call("idiom/passLevel", "{}"));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->level, 2);
    EXPECT_EQ(level(), 2);
}

TEST_F(DevServerTest, EachPassMovesOneLevelListsThePassWindowAndPaysTheCreditItLists) {
    Player player(port, "dave");
    ASSERT_TRUE(player.Login());
    // The loop value is the level after the pass, so the levels passed are 1 and then 2, one odd
    // and one even.
    for (int next : {2, 3}) {
        auto pass = player.Reply<game::PassLevelNetReceiveData>(player.Call("idiom/passLevel", "{}"));
        ASSERT_TRUE(pass);
        EXPECT_EQ(pass->error, 0);
        EXPECT_EQ(pass->level, next);
        EXPECT_EQ(pass->gameWinList, std::vector<game::EWinType>{game::EWinType::PASS_LEVEL});
        EXPECT_EQ(pass->overWinList,
                  (std::vector<game::EWinType>{game::EWinType::CASH_GET, game::EWinType::APPLELEVEL}));
        ASSERT_TRUE(pass->winParamMap.contains(2));
        EXPECT_EQ(pass->winParamMap.at(2).at("noVideoMoney"), 50);
        // The level red packet: cents for an odd level passed, diamonds for an even one, credited now.
        ASSERT_TRUE(pass->winParamMap.contains(11));
        // For next = 2 the level passed is 1, which is odd, so redCoin is paid and wxCoin is 0.
        // For next = 3 the level passed is 2, and it is the other way round.
        const bool odd = (next - 1) % 2 == 1;
        EXPECT_EQ(pass->winParamMap.at(11).at("redCoin"), odd ? devserver::Account::kAppleRedCoin : 0);
        EXPECT_EQ(pass->winParamMap.at(11).at("wxCoin"), odd ? 0 : devserver::Account::kAppleWxCoin);
    }
    // What the lists credit is on the account.
    auto home = player.Reply<game::HomeInfoReceiveData>(player.Call("home", "{}"));
    // The 100 is the noVideoMoney of 50 from each of the two passes. The red packet adds red money
    // only for level 1 and diamonds only for level 2, so each constant appears once.
    EXPECT_EQ(home->uMoney, 100 + devserver::Account::kAppleRedCoin);
    EXPECT_EQ(home->wxCoin, devserver::Account::kAppleWxCoin);
    EXPECT_EQ(player.Reply<game::LevelInfoNetReceiveData>(player.Call("idiom/levelinfo", "{}"))->level, 3);
}

// A waiting task reward is paid once, in diamonds into the account; anything else is refused.
TEST_F(DevServerTest, ATaskRewardIsPaidOnceWhenItWaits) {
    devserver::Account a = Rich();  // level 5: pass rows 0 to 2 reached
    a.clearCount = 10;
    a.passTaken = {0};
    server.PutAccount("dev-t", a);
    Player player(port, "dev-t");
    ASSERT_TRUE(player.Login());
    const auto tasks = devserver::LoadTaskTable();
    ASSERT_GE(tasks.size(), 2u);

    // paid is what the reply reports for this claim, while wxCoin is the account's balance
    // afterwards. Checking both catches a reward that is reported but not credited, or credited
    // twice.
    struct Case {
        const char* body;
        int error, paid, wxCoin;
    };
    // The amounts are read from the task table, so the test still holds when the rewards in it are
    // changed.
    const int pass1 = tasks[1].PassDiamond, clear0 = tasks[0].ClearDiamond;
    // The order matters, as the balance runs on from 56: the first claim adds pass1, the fifth
    // adds clear0, and the refused ones leave it alone. taskType 0 claims a pass reward and 1 a
    // clear reward. An unknown type, an id off either end of the table and a type that is no
    // number all answer error 1.
    const Case cases[] = {
        {R"({"taskType":0,"taskId":1})", 0, pass1, 56 + pass1},
        {R"({"taskType":0,"taskId":1})", 1, 0, 56 + pass1},  // taken
        {R"({"taskType":0,"taskId":0})", 1, 0, 56 + pass1},  // taken before
        {R"({"taskType":1,"taskId":1})", 1, 0, 56 + pass1},  // 20 clears not reached
        {R"({"taskType":1,"taskId":0})", 0, clear0, 56 + pass1 + clear0},
        {R"({"taskType":2,"taskId":0})", 1, 0, 56 + pass1 + clear0},
        {R"({"taskType":0,"taskId":-1})", 1, 0, 56 + pass1 + clear0},
        {R"({"taskType":0,"taskId":100000})", 1, 0, 56 + pass1 + clear0},
        {R"({"taskType":"x"})", 1, 0, 56 + pass1 + clear0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto reply = player.Reply<game::TaskGetRewardReceiveData>(player.Call("task/getReward", c.body));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->error, c.error);
        EXPECT_EQ(reply->wxCoin, c.paid);
        EXPECT_EQ(server.FindAccount("dev-t")->wxCoin, c.wxCoin);
    }
    auto state = player.Reply<game::TaskRewardStateReceiveData>(player.Call("task/getRewardState", "{}"));
    ASSERT_TRUE(state);
    // The two claimed rewards now read 2, while row 2's pass reward, reached but never asked for,
    // still waits at 1.
    EXPECT_EQ(state->rewardState.at(1).PassState, 2);
    EXPECT_EQ(state->rewardState.at(0).ClearState, 2);
    EXPECT_EQ(state->rewardState.at(2).PassState, 1);
}

// Withdrawals pay what the account holds, once bound, and a large one is deferred until a video.
TEST_F(DevServerTest, AWithdrawalPaysTheWholeWithdrawableSumOfABoundAccount) {
    Player player(port, "dora");
    ASSERT_TRUE(player.Login());
    auto draw = [&] { return player.Reply<game::MainCashOutReceiveData>(player.Call("mainCashDraw", "{}")); };
    auto page = [&] { return player.Reply<game::MainCashInfoReceiveData>(player.Call("mainCashDrawPage", "{}")); };
    // Raises redCoin on a copy and puts the account back, leaving redCoinCounted behind. The
    // server then counts the difference into the withdrawable sum, which is why the page shows 20
    // after a credit of 20.
    auto credit = [&](int cents) {
        devserver::Account a = *server.FindAccount("dora");
        a.redCoin += cents;
        server.PutAccount("dora", a);
    };

    credit(20);
    EXPECT_EQ(page()->drawMoney, 20);  // credited red money is withdrawable
    // The 20 cents are also below the minimum, yet the answer is 3 and not 4, so binding is
    // checked before the amount.
    EXPECT_EQ(draw()->error, 3);       // not bound
    // A binding without a wxOpenId is refused; the next call gives one and succeeds.
    EXPECT_EQ(player.Reply<fw::BaseNetReceiveData>(player.Call("bind/bindWX", R"({"wxOpenId":""})"))->error, 1);
    EXPECT_EQ(player.Reply<fw::BaseNetReceiveData>(
                  player.Call("bind/bindWX", R"({"wxOpenId":"w1","unionId":"u1","nickName":"小红","avatarUrl":"a"})"))
                  ->error,
              0);
    auto refused = draw();
    EXPECT_EQ(refused->error, 4);  // below 30 cents
    EXPECT_EQ(refused->errorInfo, "满0.3元可提现");

    credit(15);
    auto paid = draw();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->error, 0);
    // The refused draws took nothing, so 20 + 15 = 35 cents are paid in one go, and the page then
    // shows both sums at zero.
    EXPECT_EQ(paid->money, 35);
    EXPECT_FALSE(paid->fake);
    EXPECT_EQ(paid->drawSum, 35);
    EXPECT_EQ(paid->dailyDrawSum, 35);
    auto after = page();
    EXPECT_EQ(after->uMoney, 0);
    EXPECT_EQ(after->drawMoney, 0);
    EXPECT_EQ(after->mCount, 1);

    credit(150);
    auto deferred = draw();
    // 150 cents are taken and reported like any payout, but marked as fake. They join drawSum at
    // once, 35 + 150 = 185, before the payout itself is reported.
    EXPECT_EQ(deferred->money, 150);
    EXPECT_TRUE(deferred->fake);
    EXPECT_EQ(deferred->drawSum, 185);
    EXPECT_EQ(server.FindAccount("dora")->nickName, "小红");
    // The next paid video reports the deferred payout, once.
    for (int expected : {150, 0}) {
        // The end of a video is preceded by its start, as in the game's order of calls. The first
        // pair reports the 150, and the second reports 0 because the payout was handed out
        // already.
        player.Call("startVideo", R"({"type":1})");
        auto video = player.Reply<game::EndVideoNetReceiveData>(player.Call("endVideo", R"({"type":1})"));
        ASSERT_TRUE(video);
        EXPECT_EQ(video->fakeDrawSend, expected);
    }
}

// One sign-in draw per day of the server, the open day's sum paid out to Alipay; the server's day can
// be moved ahead.
TEST_F(DevServerTest, SignInPaysOneDayPerServerDayAndTheDayCanBeMovedOn) {
    lang::Clock::SetNowMs(lang::Clock::FromLocal(lang::DateTime::Make(2026, 3, 2, 10, 0, 0)));
    server.PutAccount("dev-s", Rich());
    Player player(port, "dev-s");
    ASSERT_TRUE(player.Login());
    auto draw = [&] { return player.Reply<game::SignDrawByDayReceiveData>(player.Call("alipay/signDrawByDay", "{}")); };
    auto history = [&] {
        return player.Reply<game::SignHomePageReceiveData>(player.Call("alipay/signHomePage", "{}"))->drawHistroy;
    };
    // shift is the distance in days from the fixed date, not from the case before, so two cases
    // with shift 0 fall on the same day. after is the history once this case's draw has been
    // tried.
    struct Case {
        int shift;
        int error, money;
        std::vector<int> after;
    };
    const Case cases[] = {
        {0, 0, 200, {1, -1, -1, -1, -1, -1, -1}},
        {0, 1, 0, {1, -1, -1, -1, -1, -1, -1}},  // drawn today already
        {1, 0, 200, {1, 1, -1, -1, -1, -1, -1}},
        {2, 0, 300, {1, 1, 1, -1, -1, -1, -1}},
        {3, 0, 500, {1, 1, 1, 1, -1, -1, -1}},
        {4, 0, 800, {1, 1, 1, 1, 1, -1, -1}},
        {5, 0, 1000, {1, 1, 1, 1, 1, 1, -1}},
        {6, 0, 8800, {1, 1, 1, 1, 1, 1, 1}},
        {7, 1, 0, {1, 1, 1, 1, 1, 1, 1}},  // all seven drawn
    };
    // A running total of what was paid to Alipay. Refused draws add 0, so it ends at 200 + 200 +
    // 300 + 500 + 800 + 1000 + 8800 = 11800.
    int paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        server.SetDayShift(c.shift);
        auto reply = draw();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->error, c.error);
        EXPECT_EQ(reply->money, c.money);
        paid += c.money;
        EXPECT_EQ(server.FindAccount("dev-s")->alipayPaid, paid);
        // The history is read on the same shifted day as the draw, so the following day still
        // shows -1; it would show 0 only once the server's day has moved on.
        EXPECT_EQ(history(), c.after);
    }
    // Paid out to Alipay: red money stays.
    EXPECT_EQ(server.FindAccount("dev-s")->redCoin, Rich().redCoin);
    // The login answers the server's clock.
    server.SetDayShift(1);
    auto login = player.Login();
    ASSERT_TRUE(login);
    // Dividing by the 86,400,000 milliseconds of a day compares whole days, so the moment between
    // the two clock readings does not matter. A shift of 1 must put the login exactly one day
    // ahead.
    EXPECT_EQ(login->nowTime / 86'400'000, (lang::Clock::NowMs() + 86'400'000) / 86'400'000);
}

// The new-user packet is offered until it is drawn, and drawn once.
TEST_F(DevServerTest, TheAlipayPacketIsPaidOncePerAccount) {
    server.PutAccount("dev-a", Rich());
    Player player(port, "dev-a");
    ASSERT_TRUE(player.Login());
    auto state = [&] {
        return player.Reply<game::AlipayRTAStateNetReceiveData>(
            player.Call("alipay/getAliPayRTAState", R"({"OAID":"o-1"})"));
    };
    auto offered = state();
    ASSERT_TRUE(offered);
    // State 0 means that the packet is still on offer; the same question after the draw answers 1.
    EXPECT_EQ(offered->RTAState, 0);
    EXPECT_EQ(offered->RTAMoney, devserver::Account::kAlipayPacket);
    auto draw = player.Reply<game::DrawAlipayRTANetReceiveData>(player.Call("alipay/drawAlipayRTA", "{}"));
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->error, 0);
    EXPECT_EQ(draw->money, devserver::Account::kAlipayPacket);
    EXPECT_EQ(state()->RTAState, 1);
    auto again = player.Reply<game::DrawAlipayRTANetReceiveData>(player.Call("alipay/drawAlipayRTA", "{}"));
    EXPECT_EQ(again->error, 1);
    EXPECT_EQ(again->money, 0);
    // One packet's worth after two draws: the second added nothing. The money goes out to Alipay,
    // so redCoin stays as it was put.
    EXPECT_EQ(server.FindAccount("dev-a")->alipayPaid, devserver::Account::kAlipayPacket);
    EXPECT_EQ(server.FindAccount("dev-a")->redCoin, Rich().redCoin);
}

// The prop rules in one account's order of calls: prices, limits, diamonds spent only when enough,
// a relife spent only once it was obtained, the extra slot bought once a level.
TEST_F(DevServerTest, PropsAreGrantedAndDiamondsSpentOnlyAsTheRulesAllow) {
    devserver::Account account;
    // 50 diamonds are just enough for one prop at 20 and one relife at 30, which brings the
    // balance to exactly zero.
    account.wxCoin = 50;
    server.PutAccount("props", account);
    Player player(port, "props");
    ASSERT_TRUE(player.Login());
    struct Step {
        const char* path;
        const char* body;
        int error;
        int wxCoin;  // the balance on the server afterwards
    };
    // The steps build on each other. The diamonds go 50 - 20 = 30 and 30 - 30 = 0, after which
    // purchases answer 4. Video type 36 grants the move-out and 40 the relife. One bought and two
    // from videos make three move-outs, so the third video is refused with 3; the relife stops at
    // two in the same way. The limit is applied by endVideo, while startVideo still answers 0.
    const Step steps[] = {
        {"diamondAddProp", R"({"type":0})", 0, 30},
        {"diamondAddProp", R"({"type":3})", 0, 0},  // a balance equal to the price is enough
        {"diamondAddProp", R"({"type":1})", 4, 0},  // short: nothing changes
        {"diamondAddProp", R"({"type":4})", 1, 0},  // the extra slot is no prop
        {"diamondAddProp", "{}", 1, 0},
        {"reducePropCount", R"({"index":3})", 0, 0},  // the relife bought
        {"reducePropCount", R"({"index":3})", 1, 0},  // none left to spend
        {"unlockExtraGrid", "{}", 4, 0},
        {"startVideo", R"({"type":36})", 0, 0},
        {"endVideo", R"({"type":36})", 0, 0},
        {"startVideo", R"({"type":36})", 0, 0},
        {"endVideo", R"({"type":36})", 0, 0},
        {"startVideo", R"({"type":36})", 0, 0},
        {"endVideo", R"({"type":36})", 3, 0},  // three of the move-out in the level: no more
        {"startVideo", R"({"type":40})", 0, 0},
        {"endVideo", R"({"type":40})", 0, 0},  // the second relife of the level
        {"startVideo", R"({"type":40})", 0, 0},
        {"endVideo", R"({"type":40})", 3, 0},
    };
    for (const Step& step : steps) {
        auto reply = player.Reply<fw::BaseNetReceiveData>(player.Call(step.path, step.body));
        ASSERT_TRUE(reply) << step.path << " " << step.body;
        EXPECT_EQ(reply->error, step.error) << step.path << " " << step.body;
        EXPECT_EQ(server.FindAccount("props")->wxCoin, step.wxCoin) << step.path << " " << step.body;
    }
    auto props = player.Reply<game::PropReceiveData>(player.Call("getPropCount", "{}"));
    ASSERT_TRUE(props);
    // What was obtained in this level, bought or by video: three move-outs and two relifes.
    EXPECT_EQ(props->getPropCount, (std::vector<int>{3, 0, 0, 2}));
    // The move-out stands at 4, the one held at the start plus the three obtained, since none was
    // spent. Indexes 1 and 2 still hold their starting prop.
    EXPECT_EQ(props->currentPropCount, (std::vector<int>{4, 1, 1, 0}));
    // Videos left per prop: none for the two that reached the level's limit, and the full 2 for
    // those not touched.
    EXPECT_EQ(props->videoTimes, (std::vector<int>{0, 2, 2, 0}));
    EXPECT_EQ(props->propCost, (std::vector<int>{20, 20, 20, 30, 50}));

    // The extra slot: bought once, then asked again without a charge; a new level sells it again.
    account = *server.FindAccount("props");
    // The account was read back just above, so the put carries the results of the steps with it
    // instead of the values from the start of the test.
    account.wxCoin = 120;
    server.PutAccount("props", account);
    // The first call charges 120 - 50 = 70. The second finds the slot already open and answers
    // success with the balance unchanged, so a repeated request costs nothing.
    for (int expected : {70, 70}) {
        auto unlock = player.Reply<game::UnlockExtraGridReceiveData>(player.Call("unlockExtraGrid", "{}"));
        ASSERT_TRUE(unlock);
        EXPECT_EQ(unlock->error, 0);
        EXPECT_EQ(unlock->unlock, 1);
        EXPECT_EQ(unlock->wxCoin, expected);
    }
    EXPECT_EQ(player.Reply<fw::BaseNetReceiveData>(player.Call("resetPropCount", "{}"))->error, 0);
    // The reset closed the slot again, so this call charges once more: 70 - 50 = 20. The reset
    // also clears the counts and video limits checked below.
    EXPECT_EQ(player.Reply<game::UnlockExtraGridReceiveData>(player.Call("unlockExtraGrid", "{}"))->wxCoin, 20);
    props = player.Reply<game::PropReceiveData>(player.Call("getPropCount", "{}"));
    EXPECT_EQ(props->getPropCount, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(props->videoTimes, (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(DevServerTest, PlayersOnManyThreadsAreServedTogether) {
    game::RSACrypto::GenerateRSAKey();  // made once, before the threads share it
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the vector is read after the joins, so no lock
    // is needed. Its size is fixed beforehand, because growing it would move elements that are in
    // use.
    std::vector<int> good(6, 0);
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&, i] {
            Player player(port, "p" + std::to_string(i));
            // A failed login leaves this player's count at 0, which the check after the joins
            // reports.
            if (!player.Login()) return;
            for (int n = 0; n < 5; ++n) {
                auto home = player.Reply<game::HomeInfoReceiveData>(player.Call("home", "{}"));
                if (home && home->error == 0) ++good[static_cast<std::size_t>(i)];
            }
        });
    }
    for (auto& t : threads) t.join();
    for (int count : good) EXPECT_EQ(count, 5);
    // 6 players with 5 calls each make 30, so no request is lost or counted twice when the
    // counters are raised from several connections.
    EXPECT_EQ(server.RequestCount("home"), 30);
    EXPECT_EQ(server.RequestCount("userLogin"), 6);
}

TEST_F(DevServerTest, FaultsAnswerInPlaceOfTheReply) {
    Player player(port, "dev-7");
    ASSERT_TRUE(player.Login());
    using devserver::Fault;
    using devserver::FaultKind;

    // The check gets the raw HTTP result, because some faults leave no status or no body that
    // Reply could read.
    struct Case {
        const char* name;
        Fault fault;
        std::function<void(const httplib::Result&)> check;
    };
    const std::vector<Case> cases = {
        {"status", Fault::HttpStatus(503),
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             EXPECT_EQ(res->status, 503);
             EXPECT_TRUE(res->body.empty());
         }},
        {"empty", Fault::Of(FaultKind::EmptyBody),
         [](const httplib::Result& res) {
             ASSERT_TRUE(res);
             EXPECT_EQ(res->status, 200);
             EXPECT_TRUE(res->body.empty());
         }},
        {"garbled", Fault::Of(FaultKind::GarbledBody),
         [&](const httplib::Result& res) {
             ASSERT_TRUE(res);
             EXPECT_EQ(res->status, 200);
             EXPECT_FALSE(res->body.empty());
             // Garbled means unreadable on both levels: the body neither unscrambles with the
             // right key nor parses as plain JSON.
             EXPECT_FALSE(player.Open(res));
             EXPECT_FALSE(lang::json::Parse(res->body));
         }},
        {"306", Fault::Of(FaultKind::Error306),
         [&](const httplib::Result& res) {
             // This fault is a regular reply: it unscrambles with the session key, and only the
             // record's error differs.
             auto reply = player.Reply<fw::BaseNetReceiveData>(res);
             ASSERT_TRUE(reply);
             EXPECT_EQ(reply->error, 306);
         }},
        {"not json", Fault::Of(FaultKind::NotJson),
         [&](const httplib::Result& res) {
             // Here unscrambling works and the failure comes one layer later, when the text is
             // parsed.
             auto text = player.Open(res);
             ASSERT_TRUE(text);
             EXPECT_FALSE(text->empty());
             EXPECT_FALSE(lang::json::Parse(*text));
         }},
        {"delay", Fault::Delayed(std::chrono::milliseconds(1500)),
         [](const httplib::Result& res) { EXPECT_FALSE(res); }},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These faults have no count, so each stays on the path until the next case replaces it or
        // ClearFaults removes it.
        server.SetFault("home", c.fault);
        // The body carries the case's name, so the LastRequest check below cannot be met by the
        // request of an earlier case.
        const std::string body = std::string(R"({"case":")") + c.name + "\"}";
        // The wait of 300 ms is shorter than the 1500 ms of the delay case, so that one ends
        // without a result.
        c.check(player.Post(player.Target("home", body, player.key), std::chrono::milliseconds(300)));
        ++sent;
        // Still counted and recorded: tests assert what the client sent even when the reply fails.
        EXPECT_EQ(server.RequestCount("home"), sent);
        // In the delay case the client has given up by now while the server may still be holding
        // the reply, so the request has to be recorded before the wait.
        EXPECT_EQ(server.LastRequest("home"), body);
        // Other paths are not touched.
        auto level = player.Reply<game::LevelInfoNetReceiveData>(player.Call("idiom/levelinfo", "{}"));
        ASSERT_TRUE(level);
        EXPECT_EQ(level->error, 0);
    }

    // Only the faults go: the session made at the start still holds, so the call below works
    // without another login.
    server.ClearFaults();
    auto home = player.Reply<game::HomeInfoReceiveData>(player.Call("home", "{}"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->error, 0);
}

TEST_F(DevServerTest, AFaultCanAnswerOnlyTheNextFewRequests) {
    Player player(port, "dev-8");
    // The second argument limits the fault to two answers. Both logins give nullopt for the 500,
    // and the third one gets the real reply. All three are counted.
    server.SetFault("userLogin", devserver::Fault::HttpStatus(500, 2));
    EXPECT_FALSE(player.Login());
    EXPECT_FALSE(player.Login());
    auto login = player.Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, 0);
    EXPECT_EQ(server.RequestCount("userLogin"), 3);

    // A faulted login hands out no key.
    server.SetFault("userLogin", devserver::Fault::Of(devserver::FaultKind::Error306, 1));
    // Read as plain JSON, like other login replies, since the login path is not scrambled.
    auto outdated = player.Login();
    ASSERT_TRUE(outdated);
    EXPECT_EQ(outdated->error, 306);
    // Player kept its earlier key because error was not 0, and the server kept the session that
    // goes with it. The faulted login therefore costs the player nothing.
    auto home = player.Reply<game::HomeInfoReceiveData>(player.Call("home", "{}"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->error, 0);
}

TEST_F(DevServerTest, StopWakesADelayedReplyAndTheServerStartsAgain) {
    server.SetFault("userLogin", devserver::Fault::Delayed(std::chrono::seconds(60)));
    // Written by the thread and read only after the join, so a plain bool is enough.
    bool answered = false;
    std::thread waiting([&] {
        Player player(port, "dev-9");
        answered = static_cast<bool>(player.Post("userLogin?openId=dev-9", std::chrono::seconds(30)));
    });
    while (server.RequestCount("userLogin") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // The loop above ends only once the request has been counted, so Stop meets a reply that is
    // already being held and not a request still on its way.
    server.Stop();
    waiting.join();
    // The client gives up after 30 s and the reply is held for 60: an answer means Stop woke it.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(server.Running());
    EXPECT_EQ(server.Port(), 0);
    EXPECT_EQ(server.BaseUrl(), "");

    // A stopped server starts again and keeps its accounts.
    server.ClearFaults();
    // The port may differ after a restart, so the fixture's field is set again for the player
    // below.
    port = server.Start();
    ASSERT_GT(port, 0);
    // Starting a running server changes nothing and answers the port it already has.
    EXPECT_EQ(server.Start(), port);
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(port) + "/");
    Player player(port, "dev-9");
    auto login = player.Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, 0);
}

// Red packets: each one is claimed once, and the account holds every credit as it is granted.
TEST_F(DevServerTest, RedPacketsArePaidOnceAndCreditedWhenGranted) {
    Player player(port, "red-1");
    ASSERT_TRUE(player.Login());
    struct Step {
        const char* path;
        const char* body;
        // Only the fields named here are compared, so a step can leave out values that do not
        // concern it.
        const char* expect;  // the reply's fields that matter
    };
    // The order is the test: packets are offered, claimed and then refused. Red money runs 5 from
    // the free packet, + 30 by video = 35, + 250 = 285, + 5 from the interaction packet = 290, +
    // 20 = 310, the sum on the last page. interBtnRewardHome only shows its packet; the call after
    // it pays, so the 20 diamonds and 5 cents are added once.
    const std::vector<Step> steps = {
        {"getFreeReward", R"({"type":0})", R"({"error":1})"},  // no red-packet triple yet
        {"idiom/answer", R"({"type":3})", R"({"error":0})"},
        {"getVideoValue", R"({"videoValue":-1})", R"({"error":0,"videoMoney":30,"noVideoMoney":5})"},
        {"getFreeReward", R"({"type":0})", R"({"error":0,"uMoney":5,"currentUMoney":5,"currentWXCoin":0})"},
        {"getFreeReward", R"({"type":0})", R"({"error":1})"},  // that packet is gone
        {"idiom/answer", R"({"type":3})", R"({"error":0})"},
        {"startVideo", R"({"type":0})", R"({"error":0})"},
        {"endVideo", R"({"type":0})", R"({"error":0,"currentUMoney":30,"uMoney":35})"},
        {"getFreeReward", R"({"type":0})", R"({"error":1})"},  // claimed by the video
        {"redbag/babyReward1", "{}", R"({"error":0,"freeValue":250})"},
        {"getFreeReward", R"({"type":41})", R"({"error":0,"uMoney":285,"currentUMoney":250})"},
        {"getFreeReward", R"({"type":41})", R"({"error":1})"},
        {"redbag/babyReward1", "{}", R"({"error":1})"},
        {"redbag/interBtnRewardHome", "{}", R"({"error":0,"wxCoin":20,"redCoin":5})"},
        {"redbag/getInterBtnFreeReward", "{}", R"({"error":0,"wxCoin":20,"redCoin":5})"},
        {"redbag/getCashApple", "{}", R"({"error":0,"redCoin":20})"},
        {"redbag/getCashApple", "{}", R"({"error":0,"redCoin":0})"},  // once a day
        {"getFreeReward", R"({"type":42})", R"({"error":1})"},
        {"mainCashDrawPage", "{}", R"({"error":0,"uMoney":310,"wxCoin":20})"},
    };
    // The interaction packet is paid up to the day's limit; then it is neither offered nor paid.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.path) + " " + step.body);
        auto text = player.Open(player.Call(step.path, step.body));
        ASSERT_TRUE(text);
        auto reply = lang::json::Parse(*text);
        ASSERT_TRUE(reply && reply->is_object()) << *text;
        // Walks the expected fields and not the reply's. A field the reply lacks reads as null and
        // so fails the comparison.
        const Json expect = *lang::json::Parse(step.expect);
        for (const auto& [key, value] : expect.items())
            EXPECT_EQ((*reply)[key], value) << key << " in " << *text;
    }
    // Starts at 1 because the steps above already took one packet today; a limit of 3 would need
    // two more calls here.
    for (int paid = 1; paid < devserver::Account::kInterBtnDaily; ++paid)
        player.Call("redbag/getInterBtnFreeReward", "{}");
    auto offer = player.Reply<game::InterBtnHomeReceiveData>(player.Call("redbag/interBtnRewardHome", "{}"));
    ASSERT_TRUE(offer);
    // At the limit the offer itself drops to 0, so the game has nothing to show, and a claim made
    // anyway answers error 1.
    EXPECT_EQ(offer->wxCoin, 0);
    EXPECT_EQ(player.Reply<fw::BaseNetReceiveData>(player.Call("redbag/getInterBtnFreeReward", "{}"))->error, 1);
}

// The process's processor time so far: what the start itself costs, which a loaded machine does not
// stretch as it stretches the time on the wall.
std::chrono::nanoseconds ProcessorTime() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // This clock adds up the processor time of the process's threads, so work that Start hands to
    // other threads counts too.
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// A plain TEST, because the fixture would already have started a server before the measurement.
TEST(DevServer, StartsQuicklyAndServesAtOnce) {
    // The app and every end-to-end test start one; it must not cost a visible pause (a few ms of
    // work in practice), and it serves as soon as Start returns, without a wait or a retry.
    engine::Debug::SetSilent(true);
    const auto workBefore = ProcessorTime();
    devserver::Server server;
    const int port = server.Start();
    ASSERT_GT(port, 0);
    // The bound is far above the few milliseconds expected, so it catches a start that became
    // heavy and not small variations.
    EXPECT_LT(ProcessorTime() - workBefore, std::chrono::milliseconds(100));
    Player player(port, "quick");
    auto login = player.Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, 0);
}

TEST(DevServer, APortInUseIsReported) {
    engine::Debug::SetSilent(true);
    engine::LogCapture log;
    devserver::Server first;
    const int port = first.Start();
    ASSERT_GT(port, 0);
    devserver::Server second;
    // A port asked for by number is not exchanged for a free one: Start answers 0, the server does
    // not run, and an error is logged. The first server must stay alive here to hold the port.
    EXPECT_EQ(second.Start(port), 0);
    EXPECT_FALSE(second.Running());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "DevServer::Start"));
}

}  // namespace
