// What the game-server client puts on the wire: the login's plain query, the scrambled query with the
// identity outside it, the common fields, the same-tick drop, and plain SendMessage calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/Clock.h"
#include "lang/UrlEncode.h"
#include "shell/net/HttpNetManager.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "tests/game/shell/NetFixture.h"

namespace {

using namespace game;
using nettest::NetTest;

// A fixed time stamp lets the tests below compare whole queries and bodies as text.
constexpr std::int64_t kNow = 1700000000123;

class RequestTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Set again for each test, because the function is static and some tests replace it.
        HttpNetManager::NowTime = [] { return kNow; };
    }
    // Picks the requests of one path and keeps the order in which the server lists them, so a test
    // that settles between sends can match them by index.
    std::vector<nettest::TestServer::Seen> SeenOn(const std::string& path) const {
        std::vector<nettest::TestServer::Seen> found;
        for (auto& seen : server.Requests())
            if (seen.path == path) found.push_back(seen);
        return found;
    }
    template <class R>
    static lang::Delegate<void(fw::NetResult<R>)> Ignore() {
        // For tests that look only at what was sent. The reply type still has to be named, since
        // it decides how the client would parse the answer.
        return [](fw::NetResult<R>) {};
    }
};

TEST_F(RequestTest, LoginQueryHasItsKeysInOrderAndEachValueFormEncoded) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // The encoding is that of forms, not of plain URLs: a space becomes a plus and a tilde becomes
    // %7E, while - _ . ! * ( ) pass unchanged. Other text is escaped byte by byte in UTF-8, so the
    // two Chinese characters give six escapes.
    const std::vector<Case> cases = {
        {"MIGfMA0+GCSq/GSIb3DQ==", "MIGfMA0%2BGCSq%2FGSIb3DQ%3D%3D"},
        {"two words", "two+words"},
        {"玩家", "%E7%8E%A9%E5%AE%B6"},
        {"keep-_.!*()", "keep-_.!*()"},
        {"a&b=c#d%~", "a%26b%3Dc%23d%25%7E"},
    };
    for (const Case& c : cases) {
        // The same value goes into both fields, so each row tests the encoding of token and
        // plUserId at once.
        RequestUserLoginData login{c.value, c.value};
        net->SendObjectReceiveAsync<UserLoginNetReceiveData>(MessageType::UserLogin, login,
                                                             Ignore<UserLoginNetReceiveData>(), false);
        Settle();  // in order, and the next login falls on a new clock tick
    }
    Settle();

    auto seen = SeenOn("userLogin");
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(seen[i].method, "POST");
        // The login is a POST with nothing in its body; all its fields travel in the query.
        EXPECT_TRUE(seen[i].body.empty());
        // Comparing the whole target fixes the order as well: the login's own fields first, then
        // the four common ones.
        EXPECT_EQ(seen[i].target,
                  "/userLogin?token=" + cases[i].encoded + "&plUserId=" + cases[i].encoded +
                      "&openId=device01&gameId=2024&marketingPlatform=hw&timeStramp=1700000000123")
            << cases[i].value;
    }
}

TEST_F(RequestTest, LoginQueryWritesANullTextAsNothing) {
    net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
        "userDebugLogin", RequestUserLoginData{"k", std::nullopt}, Ignore<UserLoginNetReceiveData>(), false);
    Settle();
    auto seen = SeenOn("userDebugLogin");
    ASSERT_EQ(seen.size(), 1u);
    // The key stays in the query with nothing after its equals sign. It is neither left out nor
    // written as the word null.
    EXPECT_EQ(seen[0].target,
              "/userDebugLogin?token=k&plUserId=&openId=device01&gameId=2024&marketingPlatform=hw&timeStramp="
              "1700000000123");
}

TEST_F(RequestTest, ScrambledQueryCarriesTheBodyWithTheCommonFieldsAndEndsWithTheIdentity) {
    HttpNetSetting::SetSecretKey(nettest::kKey);
    struct Case {
        std::string path;
        std::function<void(const std::string&)> send;
        std::string json;
    };
    auto ignore = Ignore<fw::BaseNetReceiveData>();
    // The tail shared by the expected bodies, closing brace included. Each row supplies just the
    // opening brace and its own fields.
    const std::string common =
        R"("openId":"device01","gameId":2024,"marketingPlatform":"hw","timeStramp":1700000000123})";
    // The rows cover the ways to pass a body: a record, nullptr, an empty shared pointer, a ready
    // JSON object, and a record on the send-only call. The two null forms leave the common fields
    // alone. An absent text inside a record is written as null here, unlike in the login query.
    const std::vector<Case> cases = {
        {"endVideo",
         [&](const std::string& p) {
             net->SendObjectReceiveAsync<fw::BaseNetReceiveData>(p, RequestEndVideoData{3, std::nullopt},
                                                                 ignore);
         },
         R"({"type":3,"extraParam":null,)" + common},
        {"home",
         [&](const std::string& p) {
             net->SendObjectReceiveAsync<fw::BaseNetReceiveData>(p, nullptr, ignore);
         },
         "{" + common},
        {"idiom/passLevel",
         [&](const std::string& p) {
             net->SendObjectReceiveAsync<fw::BaseNetReceiveData>(p, std::shared_ptr<RequestMatchClearData>(),
                                                                 ignore);
         },
         "{" + common},
        {"reducePropCount",
         [&](const std::string& p) {
             net->SendObjectReceiveAsync<fw::BaseNetReceiveData>(p, lang::json::Json{{"index", 2}}, ignore);
         },
         R"({"index":2,)" + common},
        {"startVideo",
         [&](const std::string& p) { net->SendObjectAsync(p, RequestStartVideoData{5}, nullptr); },
         R"({"type":5,)" + common},
    };
    // All five go out without a pause. Their paths differ, so none can be dropped as a repeat on
    // the same clock tick.
    for (const Case& c : cases) c.send(c.path);
    Settle();

    for (const Case& c : cases) {
        auto seen = SeenOn(c.path);
        ASSERT_EQ(seen.size(), 1u) << c.path;
        EXPECT_EQ(seen[0].method, "POST");
        // The three are parm, openId and gameId. The server gets the last two in the clear, next
        // to the scrambled body that also holds them.
        EXPECT_EQ(seen[0].params.size(), 3u) << c.path;
        // rfind with position 0 looks only at the start of the text, so this checks that parm is
        // the first parameter.
        EXPECT_EQ(seen[0].target.rfind("/" + c.path + "?parm=", 0), 0u) << seen[0].target;
        EXPECT_TRUE(seen[0].target.ends_with("&openId=device01&gameId=2024")) << seen[0].target;
        // Text equality, not JSON equality: the common fields must follow the body's own, in this
        // order.
        EXPECT_EQ(Unscramble(seen[0].params.find("parm")->second), c.json) << c.path;
    }
}

TEST_F(RequestTest, TheIdentityCanNeitherAddNorChangeAParameter) {
    HttpNetSetting::SetSecretKey(nettest::kKey);
    struct Case {
        std::string openId;
        std::string tail;
    };
    // Each separator inside the id is escaped. In the second row "&gameId=1" becomes
    // "%26gameId%3D1", so it stays part of openId and the real gameId is still 2024.
    const std::vector<Case> cases = {
        {"Abc123xyz789", "&openId=Abc123xyz789&gameId=2024"},
        {"dev&gameId=1", "&openId=dev%26gameId%3D1&gameId=2024"},
        {"x#frag", "&openId=x%23frag&gameId=2024"},
        {"a=b&parm=zz", "&openId=a%3Db%26parm%3Dzz&gameId=2024"},
    };
    for (const Case& c : cases) {
        HttpNetSetting::OpenID = c.openId;
        net->SendObjectAsync("heartBeat", nullptr, nullptr);
        Settle();
    }
    Settle();

    auto seen = SeenOn("heartBeat");
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(seen[i].target.ends_with(cases[i].tail)) << seen[i].target;
        // An id that broke out of its value would raise this count or, as in the "#" row, cut
        // parameters off the end.
        EXPECT_EQ(seen[i].params.size(), 3u) << cases[i].openId;
        EXPECT_EQ(seen[i].params.find("openId")->second, cases[i].openId);
        EXPECT_EQ(seen[i].params.find("gameId")->second, "2024");
        // The id inside the scrambled body must be the same text, escaped by JSON rules and not by
        // those of the query.
        const std::string json = Unscramble(seen[i].params.find("parm")->second);
        EXPECT_NE(json.find("\"openId\":" + lang::json::Dump(lang::json::Json(cases[i].openId))),
                  std::string::npos);
    }
}

TEST_F(RequestTest, TimeStampIsTheDeviceClockUntilTheGameSetsItsServerClock) {
    // Undoes what the fixture set, leaving the client to fall back on the device clock.
    HttpNetManager::NowTime = nullptr;
    HttpNetSetting::SetSecretKey(nettest::kKey);
    // Read just before the send, as the equality below holds only if the millisecond clock does
    // not move in between.
    const std::int64_t device = lang::Clock::NowMs();
    net->SendObjectAsync("heartBeat", nullptr, nullptr);
    Settle();
    // Replaced while the client is running: the function is asked for each request, so the next
    // send already carries 42.
    HttpNetManager::NowTime = [] { return std::int64_t{42}; };
    net->SendObjectAsync("heartBeat", nullptr, nullptr);
    Settle();

    auto seen = SeenOn("heartBeat");
    ASSERT_EQ(seen.size(), 2u);
    auto stamp = [](const nettest::TestServer::Seen& s) {
        return lang::json::Parse(Unscramble(s.params.find("parm")->second)).value()["timeStramp"];
    };
    EXPECT_EQ(stamp(seen[0]), device);
    EXPECT_EQ(stamp(seen[1]), 42);
}

// On a clock too coarse to move between two reads.
TEST_F(RequestTest, RepeatOfOnePathInOneClockTickIsDroppedWithoutAnAnswer) {
    // Holds the tick value still, so the sends below all read the same one and the second of each
    // pair counts as a repeat.
    lang::Clock::HoldTicks(true);
    int homeAnswers = 0;
    std::vector<int> statuses;
    auto onHome = lang::Delegate<void(fw::NetResult<HomeInfoReceiveData>)>(
        [&](fw::NetResult<HomeInfoReceiveData>) { ++homeAnswers; });
    net->SendObjectReceiveAsync<HomeInfoReceiveData>("home", nullptr, onHome);
    net->SendObjectReceiveAsync<HomeInfoReceiveData>("home", nullptr, onHome);
    net->SendObjectAsync("startVideo", RequestStartVideoData{1}, [&](int s) { statuses.push_back(s); });
    net->SendObjectAsync("startVideo", RequestStartVideoData{1}, [&](int s) { statuses.push_back(s); });
    net->SendObjectAsync("heartBeat", nullptr, nullptr);
    // Must be read before Settle, while the clock still shows the tick of the sends, because the
    // expected warning quotes that number.
    const std::int64_t tick = lang::Clock::NowTicks();
    Settle();
    EXPECT_EQ(SeenOn("home").size(), 1u);
    EXPECT_EQ(SeenOn("startVideo").size(), 1u);
    EXPECT_EQ(SeenOn("heartBeat").size(), 1u);  // another path on the same tick still goes out
    // The dropped call gets no callback at all, not even a failure, so a caller must not wait on
    // the answer to a repeat.
    EXPECT_EQ(homeAnswers, 1);
    EXPECT_EQ(statuses, std::vector<int>{200});
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Warning, "拦截startVideo,Tick:" + std::to_string(tick)));
    // Two calls were dropped but one line was written: the send-only call logs its drop, the one
    // that expects a reply does not.
    EXPECT_EQ(world.log.Count("拦截"), 1);

    net->SendObjectReceiveAsync<HomeInfoReceiveData>("home", nullptr, onHome);  // a later tick passes
    Settle();
    EXPECT_EQ(SeenOn("home").size(), 2u);
    EXPECT_EQ(homeAnswers, 2);
}

// The clock moves between two reads, as a phone's does, so two reports in one frame both go out.
TEST_F(RequestTest, TwoSendsOfOnePathInOneFrameBothGoOut) {
    int answers = 0;
    std::vector<int> statuses;
    auto onReply = lang::Delegate<void(fw::NetResult<HomeInfoReceiveData>)>(
        [&](fw::NetResult<HomeInfoReceiveData>) { ++answers; });
    net->SendObjectReceiveAsync<HomeInfoReceiveData>("adInfo", nullptr, onReply);
    net->SendObjectReceiveAsync<HomeInfoReceiveData>("adInfo", nullptr, onReply);
    net->SendObjectAsync("startVideo", RequestStartVideoData{1}, [&](int s) { statuses.push_back(s); });
    net->SendObjectAsync("startVideo", RequestStartVideoData{1}, [&](int s) { statuses.push_back(s); });
    Settle();
    EXPECT_EQ(SeenOn("adInfo").size(), 2u);
    EXPECT_EQ(answers, 2);
    // Both reports get their own status. A repeat is judged by path and clock tick, not by path
    // and frame or by the body, which is the same in both.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200}));
    EXPECT_EQ(world.log.Count("拦截"), 0);
}

TEST_F(RequestTest, BodyThatIsNoObjectIsRefusedAtOnce) {
    std::vector<int> statuses;
    bool hadData = true;
    // The three refused bodies are an array, a bare text and an object that already holds openId.
    // The common fields can be added only to an object, and only where they do not clash.
    net->SendObjectReceiveAsync<fw::BaseNetReceiveData>(
        "reducePropCount", lang::json::Json::array({1, 2}),
        lang::Delegate<void(fw::NetResult<fw::BaseNetReceiveData>)>(
            [&](fw::NetResult<fw::BaseNetReceiveData> r) {
                statuses.push_back(r.Status);
                hadData = r.Data != nullptr;
            }));
    net->SendObjectAsync("diamondAddProp", lang::json::Json("type"), [&](int s) { statuses.push_back(s); });
    // A body that names a common field would be ambiguous on the wire.
    net->SendObjectAsync("resetPropCount", lang::json::Json{{"openId", "other"}},
                         [&](int s) { statuses.push_back(s); });

    // A refused body is reported as 417 by the call that expects a reply, but as 0 by the
    // send-only one.
    EXPECT_EQ(statuses, (std::vector<int>{417, 0, 0}));  // before any frame: not through the queue
    EXPECT_FALSE(hadData);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "reducePropCount Json Parse Error Message : "));
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "resetPropCount Json Parse Error Message : "));
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    // Nothing more may come after the frames have run, so each refused call is answered once.
    EXPECT_EQ(statuses.size(), 3u);
}

TEST_F(RequestTest, SendOnlyStatusComesThroughTheQueue) {
    server.Reply("startVideo", {404, "", {}});
    std::vector<int> statuses;
    net->SendObjectAsync("startVideo", RequestStartVideoData{1}, [&](int s) { statuses.push_back(s); });
    net->SendObjectAsync("heartBeat", nullptr, [&](int s) { statuses.push_back(s); });
    // The replies are in by now, but the statuses wait for the engine's update, so callers hear
    // them on the game's own thread of frames and not from a worker.
    engine::Worker::WaitIdle();
    EXPECT_TRUE(statuses.empty());
    world.Step(2);
    // The two requests may finish in either order, so the statuses are looked up and not compared
    // as a list.
    EXPECT_EQ(statuses.size(), 2u);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), 404), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), 200), statuses.end());
    EXPECT_TRUE(
        world.log.Has(engine::LogLevel::Error, "startVideo Send Message Failed , Status Code : NotFound"));
}

TEST_F(RequestTest, SendMessageGetsAndPostsAndIgnoresOtherMethods) {
    server.Reply("CashRule.txt", {200, "规则", {}});
    server.Reply("PlBigData/data/saveBigData", {200, "saved", {}});
    server.Reply("missing", {404, "not here", {}});
    struct Case {
        std::string method;
        std::string path;
        bool sent;
        std::optional<std::string> answer;  // none: never called back
    };
    // Methods are matched exactly, so the lower-case "get" is ignored just like PUT, without a
    // request or a callback. A 404 does call back, but with an empty text in place of the server's
    // "not here".
    const std::vector<Case> cases = {
        {"GET", "CashRule.txt", true, "规则"},
        {"POST", "PlBigData/data/saveBigData", true, "saved"},
        {"GET", "missing", true, ""},
        {"PUT", "PlBigData/data/saveBigData", false, std::nullopt},
        {"get", "CashRule.txt", false, std::nullopt},
    };
    // An empty optional means never called, which an empty text could not show, since that is the
    // answer to a failed call.
    std::vector<std::optional<std::string>> answers(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        net->SendMessage(
            server.Url() + cases[i].path, "payload", [&answers, i](std::string text) { answers[i] = text; },
            cases[i].method, "text/plain");
    }
    Settle();

    auto requests = server.Requests();
    // Five calls, three requests: the two with an unknown method never reach the server.
    EXPECT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].answer) << cases[i].method;
    // The payload is passed on each call, but GET leaves it out. POST carries it with the given
    // content type.
    for (auto& r : requests) {
        if (r.method == "POST") {
            EXPECT_EQ(r.body, "payload");
            EXPECT_EQ(r.contentType, "text/plain");
        } else {
            EXPECT_EQ(r.method, "GET");
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST_F(RequestTest, SendMessageToNoServerAnswersEmptyAndLogsTheCall) {
    std::optional<std::string> answer;
    net->SendMessage(
        "http://127.0.0.1:1/CashRule.txt", "", [&](std::string text) { answer = text; }, "GET", "text/plain");
    Settle();
    // The callback still runs, with the same empty text as for a 404, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(answer, "");
    // The text stops before the exception's own message, as that wording depends on the platform.
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error,
                              "Send Message Failed Method = GET , ContentType = text/plain, url = "
                              "http://127.0.0.1:1/CashRule.txt Exception Message : "));
}

}  // namespace
