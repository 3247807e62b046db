// What callers hear back from the game-server client: the status table, publishing before the
// callback, the fatal conditions, the login's payload key, and the queue that outlives a throwing
// observer.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android/ScriptedHost.h"
#include "sdk/bridge/PlatformBridge.h"
#include "sdk/bridge/PlatformBridgeForAndroid.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/crypto/RSACrypto.h"
#include "sdk/facade/PL.h"
#include "shell/net/INetManagerExtension.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "tests/game/shell/NetFixture.h"
#include "tests/support/Hostile.h"

namespace {

using namespace game;
using nettest::NetTest;

using HomeResult = fw::NetResult<HomeInfoReceiveData>;

// Runs the client against the fixture's local server with a known key in place, so that bodies
// made with Scramble can be opened by the client.
class ReplyTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        HttpNetSetting::SetSecretKey(nettest::kKey);
    }
    // One request of "home" under its own path, answered as given; the result once it is in.
    std::optional<HomeResult> Ask(const std::string& path, nettest::TestServer::Answer answer,
                                  bool encrypt = true) {
        // The answer has to be registered before the request leaves, or the server would have
        // nothing prepared for this path.
        server.Reply(path, std::move(answer));
        std::optional<HomeResult> result;
        net->SendObjectReceiveAsync<HomeInfoReceiveData>(
            path, nullptr, lang::Delegate<void(HomeResult)>([&](HomeResult r) { result = r; }), encrypt);
        // The callback runs while frames are pumped and fills the local result. If none comes, the
        // optional stays empty, which is why callers assert on it before they read the status.
        PumpUntil([&] { return result.has_value(); });
        return result;
    }
};

TEST_F(ReplyTest, StatusTable) {
    struct Case {
        std::string name;
        nettest::TestServer::Answer answer;
        int status;
        // These two differ on purpose: record says the callback was handed an object, published
        // says the data manager holds one under the path. A reply can have the first without the
        // second.
        bool record;
        bool published;
        std::string fatal;  // the message box text, if any
        std::string logged;
    };
    // An empty body gives 204 with no record, while error -2 gives 204 with a record that is not
    // published. Error 306 stays a normal 200 and is published, but also raises the update text.
    // Both a body that cannot be unscrambled and one that unscrambles to something other than a
    // usable object give 417; the disconnect text appears just for the former. Other error codes,
    // such as 12, are left for the caller to judge.
    const std::vector<Case> cases = {
        {"ok", {200, Scramble(R"({"error":0,"uMoney":5,"wxCoin":2})"), {}}, 200, true, true, "", ""},
        {"anyCase",
         {200, Scramble(R"({"ERROR":0,"UMONEY":7,"WxCoin":3,"extra":[1]})"), {}},
         200,
         true,
         true,
         "",
         ""},
        {"errorCode", {200, Scramble(R"({"error":12})"), {}}, 200, true, true, "", ""},
        {"empty", {200, "", {}}, 204, false, false, "", "receive->empty数据为空"},
        {"noData", {200, Scramble(R"({"error":-2})"), {}}, 204, true, false, "", ""},
        {"outdated", {200, Scramble(R"({"error":306})"), {}}, 200, true, true, NetFatalTip::UpdateText, ""},
        {"serverError",
         {500, "oops", {}},
         500,
         false,
         false,
         "",
         "serverError Send Message Failed , Status Code : InternalServerError"},
        {"notFound",
         {404, "", {}},
         404,
         false,
         false,
         "",
         "notFound Send Message Failed , Status Code : NotFound"},
        {"garbled",
         {200, "this is not scrambled", {}},
         417,
         false,
         false,
         NetFatalTip::DisconnectText,
         "garbled Net Error Message : "},
        {"notJson", {200, Scramble("not json"), {}}, 417, false, false, "", "notJson Net Error Message : "},
        {"jsonNull", {200, Scramble("null"), {}}, 417, false, false, "", "jsonNull Net Error Message : "},
        {"array", {200, Scramble("[1,2]"), {}}, 417, false, false, "", "array Net Error Message : "},
        {"wrongKind",
         {200, Scramble(R"({"uMoney":{"a":1}})"), {}},
         417,
         false,
         false,
         "",
         "wrongKind Net Error Message : "},
    };
    // Every row has its own path, because published records are kept by path and an earlier row's
    // record would otherwise pass for this one's.
    for (const Case& c : cases) {
        // Tips gather in one list, so it is emptied to hold this row's alone.
        fatalTips.clear();
        auto result = Ask(c.name, c.answer);
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(result->Status, c.status) << c.name;
        EXPECT_EQ(result->Data != nullptr, c.record) << c.name;
        auto published = data->GetObserverData<HomeInfoReceiveData>(c.name);
        EXPECT_EQ(published != nullptr, c.published) << c.name;
        if (c.published) {
            // Pointer equality: observers and the callback share one object, so a change made
            // through one is seen through the other.
            EXPECT_EQ(published, result->Data) << c.name;
        }
        // Comparing whole lists also catches a second message box for the same reply, not just a
        // wrong text.
        EXPECT_EQ(fatalTips, c.fatal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fatal})
            << c.name;
        if (!c.logged.empty()) {
            EXPECT_TRUE(world.log.Contains(c.logged)) << c.name;
        }
    }
    // Keys are matched whatever their case, so UMONEY fills uMoney, and the unknown key "extra" is
    // passed over.
    EXPECT_EQ(data->GetObserverData<HomeInfoReceiveData>("anyCase")->uMoney, 7);
    EXPECT_EQ(data->GetObserverData<HomeInfoReceiveData>("anyCase")->wxCoin, 3);
    EXPECT_EQ(data->GetObserverData<HomeInfoReceiveData>("errorCode")->error, 12);
}

// The client's time-out is game time: the failure lands when it has run, however the server dawdles.
TEST_F(ReplyTest, TimeOutGives417WhenTheTimeOutHasRunInGameTime) {
    HttpNetSetting::Timeout = std::chrono::milliseconds(300);
    fw::App::Terminate();  // the client takes its time-out when the module starts
    fw::App::RegisterModule(std::make_unique<fw::DataManager>());
    fw::App::RegisterModule(std::make_unique<HttpNetManager>());
    fw::App::Initialize();
    // Terminate ended the old module, so the pointer has to be fetched again before it is used.
    net = fw::App::Module<fw::INetManager>();

    // The server holds its reply for 1500 ms against a time-out of 300 ms, so the time-out is what
    // should end the request.
    server.Reply("slow", {200, Scramble(R"({"error":0})"), std::chrono::milliseconds(1500)});
    std::optional<HomeResult> result;
    const double sent = engine::Time::unscaledTimeAsDouble();
    net->SendObjectReceiveAsync<HomeInfoReceiveData>(
        "slow", nullptr, lang::Delegate<void(HomeResult)>([&](HomeResult r) { result = r; }));
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    const double took = engine::Time::unscaledTimeAsDouble() - sent;
    EXPECT_EQ(result->Status, 417);
    EXPECT_EQ(result->Data, nullptr);
    // Game time moves in whole frames, so the failure may land up to two frames late but not
    // early. With frames of 0.02 s it would have to fall between 0.3 and 0.34. The small allowance
    // below 0.3 absorbs floating-point rounding.
    EXPECT_GE(took, 0.3 - 1e-6);
    EXPECT_LT(took, 0.3 + 2 * engine::Engine::FrameSeconds());
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "slow Net Error Message : "));
}

TEST_F(ReplyTest, PlainReplyIsReadWithoutUnscrambling) {
    // The last argument turns scrambling off for this request alone. The key set by the fixture
    // stays in place, yet the body is parsed just as it arrived.
    auto result = Ask("plain", {200, R"({"error":0,"uMoney":9})", {}}, false);
    ASSERT_TRUE(result && result->Data);
    EXPECT_EQ(result->Status, 200);
    EXPECT_EQ(result->Data->uMoney, 9);
    // The log line reads the same as for a scrambled reply, though here the text after the arrow
    // is the body as sent.
    EXPECT_TRUE(world.log.Contains(R"(receive->plain , DecryptMessage->{"error":0,"uMoney":9})"));
}

TEST_F(ReplyTest, PreProcessorAndObserversHearTheReplyBeforeTheCallback) {
    std::vector<std::string> order;
    // The pre-processor has a slot of its own and runs before the subscribers, so it can prepare
    // state that they rely on.
    data->SetPreProcessing<HomeInfoReceiveData>(
        "home", fw::IDataManager::Observer<HomeInfoReceiveData>(
                    [&](std::shared_ptr<HomeInfoReceiveData>) { order.push_back("pre"); }));
    data->Subscribe<HomeInfoReceiveData>(
        "home", fw::IDataManager::Observer<HomeInfoReceiveData>([&](std::shared_ptr<HomeInfoReceiveData> r) {
            order.push_back("observer " + std::to_string(r->uMoney));
        }));
    server.Reply("home", {200, Scramble(R"({"error":0,"uMoney":3})"), {}});
    net->SendObjectReceiveAsync<HomeInfoReceiveData>(
        "home", nullptr, lang::Delegate<void(HomeResult)>([&](HomeResult r) {
            // Reads the record without a null check, which holds here because a 200 reply with
            // error 0 always brings one in this client's status table.
            order.push_back("callback " + std::to_string(r.Data->uMoney));
        }));
    // Waits for three entries and then compares the exact order, so a step that ran twice or too
    // early shows up as well.
    PumpUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, (std::vector<std::string>{"pre", "observer 3", "callback 3"}));
}

TEST_F(ReplyTest, ThrowingObserverStopsItsOwnCallbackButNotTheNextResult) {
    data->Subscribe<HomeInfoReceiveData>(
        "home", fw::IDataManager::Observer<HomeInfoReceiveData>([](std::shared_ptr<HomeInfoReceiveData>) {
            // Publishing and the callback belong to one queued result. The throw leaves that
            // result before its callback is reached, and the queue then goes on with the next one.
            throw std::runtime_error("observer broke");
        }));
    server.Reply("home", {200, Scramble(R"({"error":0})"), {}});
    server.Reply("heartBeat", {200, Scramble(R"({"error":0,"uMoney":4})"), {}});
    std::vector<std::string> heard;
    // Both results reach the queue in this order and are run by the same update.
    net->SendObjectReceiveAsync<HomeInfoReceiveData>(
        "home", nullptr, lang::Delegate<void(HomeResult)>([&](HomeResult) { heard.push_back("home"); }));
    net->SendObjectReceiveAsync<HeartBeatReceiveData>(
        "heartBeat", nullptr,
        lang::Delegate<void(fw::NetResult<HeartBeatReceiveData>)>([&](fw::NetResult<HeartBeatReceiveData> r) {
            heard.push_back("heartBeat " + std::to_string(r.Data->uMoney));
        }));
    Settle();
    // "home" is missing because its observer threw. The heartBeat result behind it is still
    // delivered, with its uMoney of 4.
    EXPECT_EQ(heard, std::vector<std::string>{"heartBeat 4"});
    // The throw is caught around the single result and logged with its message, which is what lets
    // the rest of the queue run.
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error,
                              "NetManager Action Error Message : observer broke , Track : "));
}

TEST_F(ReplyTest, RequestExtensionSucceedsOnlyOn200WithErrorZero) {
    struct Case {
        std::string path;
        nettest::TestServer::Answer answer;
        bool ok;
    };
    // Error -2 arrives as status 204 and error 5 as status 200, both with a record. The helper
    // reports each as a plain failure, so its callers need not look at the status or the error
    // code.
    const std::vector<Case> cases = {
        {"task/getRewardState",
         {200, Scramble(R"({"error":0,"rewardState":{"1":{"PassState":2}}})"), {}},
         true},
        {"noData", {200, Scramble(R"({"error":-2})"), {}}, false},
        {"failed", {200, Scramble(R"({"error":5})"), {}}, false},
        {"down", {503, "", {}}, false},
    };
    // The outer optional tells a callback that never came from one that reported false. The list
    // gets its full size here, before the callbacks that write into it by index are made.
    std::vector<std::optional<std::pair<bool, bool>>> heard(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server.Reply(cases[i].path, cases[i].answer);
        INetManagerExtension::Request<TaskRewardStateReceiveData>(
            net, cases[i].path, nullptr,
            lang::Delegate<void(bool, std::shared_ptr<TaskRewardStateReceiveData>)>(
                [&heard, i](bool ok, std::shared_ptr<TaskRewardStateReceiveData> r) {
                    heard[i] = std::make_pair(ok, r != nullptr);
                }));
    }
    Settle();
    Settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(heard[i].has_value()) << cases[i].path;
        EXPECT_EQ(heard[i]->first, cases[i].ok) << cases[i].path;
        EXPECT_EQ(heard[i]->second, cases[i].ok) << cases[i].path;  // a reply only with success
    }
    // JSON object keys are text, so the "1" in the reply has to be turned into the integer key 1.
    // The record is also published under the request path, as with a direct call.
    EXPECT_EQ(
        data->GetObserverData<TaskRewardStateReceiveData>("task/getRewardState")->rewardState.at(1).PassState,
        2);
}

TEST_F(ReplyTest, LoginReplySetsThePayloadKeyBeforeTheCallbackAndNoKeyReachesTheLog) {
    HttpNetSetting::CodeArray.reset();
    auto pair = PL::Crypto()->GetRSAKey();
    const std::string payloadKey = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789#$";
    // The test plays the server's part: it encrypts the payload key for the client's own key pair,
    // so that the client can open sk with the private half.
    const std::string sk = RSACrypto::RSAEncrypt(payloadKey, pair->XmlString).value();
    // The login reply is sent as plain JSON, and the request passes false to match. The payload
    // key that would scramble it is only being handed over by this very reply.
    server.Reply("userLogin", {200, R"({"error":0,"nowTime":1700000000000,"sk":")" + sk + R"("})", {}});

    std::string keyInCallback;
    RequestUserLoginData login{pair->PublicKey, "u1"};
    net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
        MessageType::UserLogin, login,
        lang::Delegate<void(fw::NetResult<UserLoginNetReceiveData>)>(
            [&](fw::NetResult<UserLoginNetReceiveData>) { keyInCallback = HttpNetSetting::SecretKey(); }),
        false);
    PumpUntil([&] { return !keyInCallback.empty(); });
    EXPECT_EQ(keyInCallback, payloadKey);

    // The debug login path has the same observer; a failed login leaves the key alone.
    server.Reply("userDebugLogin", {200, R"({"error":7,"sk":"garbage"})", {}});
    bool answered = false;
    net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
        "userDebugLogin", login,
        lang::Delegate<void(fw::NetResult<UserLoginNetReceiveData>)>(
            [&](fw::NetResult<UserLoginNetReceiveData>) { answered = true; }),
        false);
    PumpUntil([&] { return answered; });
    EXPECT_EQ(HttpNetSetting::SecretKey(), payloadKey);

    // Covers the lines of both logins. No line may hold the payload key, the private key, or the
    // element that carries the private exponent in the XML form of an RSA key.
    for (const auto& line : world.log.Lines()) {
        EXPECT_EQ(line.text.find(payloadKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(pair->PrivateKey), std::string::npos);
        EXPECT_EQ(line.text.find("<D>"), std::string::npos);
    }
    // Shows that the login was logged at all, so that the loop above did not pass for want of
    // lines.
    EXPECT_TRUE(world.log.Contains("send->userLogin, requestUrl->"));
}

// No session goes on without its key: a login reply whose sk cannot be opened (or that has none)
// leaves no key at all, not the one of an earlier login, and the login state takes it for a failure.
TEST_F(ReplyTest, LoginReplyWithoutAUsableSkLeavesNoKey) {
    for (const char* body : {R"({"error":0,"sk":"bm90IGZvciB0aGlzIGtleQ=="})", R"({"error":0})"}) {
        // An earlier key is put in place on each round, so a reply that merely left the key alone
        // would fail the check below.
        HttpNetSetting::SetSecretKey(nettest::kKey);
        // Without this, the error line of the first body could satisfy the log check for the
        // second.
        world.log.Clear();
        server.Reply("userLogin", {200, body, {}});
        bool answered = false;
        net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
            "userLogin", RequestUserLoginData{},
            lang::Delegate<void(fw::NetResult<UserLoginNetReceiveData>)>(
                [&](fw::NetResult<UserLoginNetReceiveData>) { answered = true; }),
            false);
        ASSERT_TRUE(PumpUntil([&] { return answered; })) << body;
        EXPECT_EQ(HttpNetSetting::SecretKey(), "") << body;
        EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "HttpNetManager::OnLoginReply->sk解密失败")) << body;
    }
}

// A reply far past the body limit, announced or not, and a small body that would decompress to
// gigabytes: each fails as a garbled reply does (the disconnect dialog for a scrambled one), with one
// short error line, and the request completes. The whole table stays far below the memory it asks for.
TEST_F(ReplyTest, HostileRepliesFailCleanlyWithinAMemoryBound) {
    struct Case {
        std::string name;
        nettest::TestServer::Answer answer;
        bool encrypt;
        std::string error;
    };
    // 64 shifted left by 20 is 67108864 bytes, sixteen times the limit of 4194304 named in the
    // expected error.
    constexpr std::size_t k64Mb = std::size_t{64} << 20;
    const std::string tooLarge = "Net Error Message : the reply is larger than 4194304 bytes";
    // The three huge bodies must be stopped while they are being received. The last one is small
    // on the wire and passes that limit, so it has to be stopped during unscrambling instead,
    // hence its different error text.
    const std::vector<Case> cases = {
        {"huge", {200, {}, {}, k64Mb, false}, true, tooLarge},
        {"hugeChunked", {200, {}, {}, k64Mb, true}, true, tooLarge},
        {"hugePlain", {200, {}, {}, k64Mb, true}, false, tooLarge},
        {"expanding",
         {200, testsupport::QuadraticLz(42000), {}},
         true,
         "Net Error Message : the reply could not be unscrambled"},
    };
    // Made before the loop, so the growth read at the end covers all the rows together and not
    // just the last.
    testsupport::PeakMemory peak;
    for (const Case& c : cases) {
        fatalTips.clear();
        world.log.Clear();
        auto result = Ask(c.name, c.answer, c.encrypt);
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(result->Status, 417) << c.name;
        EXPECT_EQ(result->Data, nullptr) << c.name;
        EXPECT_EQ(data->GetObserverData<HomeInfoReceiveData>(c.name), nullptr) << c.name;
        // The disconnect dialog belongs to scrambled requests. The plain one fails with the same
        // 417 but shows nothing to the player.
        EXPECT_EQ(fatalTips.size(), c.encrypt ? 1u : 0u) << c.name;
        std::vector<std::string> errors;  // of the request; the fixture has no host for the toast
        for (const auto& line : world.log.Lines()) {
            // Keeps the reply's body out of the log: a line that quoted it would be far longer
            // than this.
            EXPECT_LT(line.text.size(), 300u) << c.name;
            // The space after the name keeps "huge" from also matching lines of "hugeChunked" and
            // "hugePlain".
            if (line.level == engine::LogLevel::Error && line.text.starts_with(c.name + " "))
                errors.push_back(line.text);
        }
        // Exactly one line is allowed, so a failure reported both on receipt and again on parsing
        // would be caught.
        EXPECT_EQ(errors, std::vector<std::string>{c.name + " " + c.error});
    }
    RecordProperty("PeakGrowthMb", std::to_string(peak.GrowthMb()));
    EXPECT_LT(peak.GrowthMb(), 200u);
}

// Running out of memory while a reply is read ends that request as a failure; it does not escape to
// the engine's loop and leave the caller waiting for good.
TEST_F(ReplyTest, OutOfMemoryCompletesTheRequestAsAFailure) {
    struct Starved : fw::INetReplyHandler {
        // -1 stands for not yet delivered. Any status the client may hand over is zero or more,
        // which is what the wait below tests for.
        int delivered = -1;
        bool HasCallback() const override { return true; }
        // Throws where a real handler would be building its record, so the failure can be tested
        // without using up any memory.
        bool Parse(const std::string&, std::string&) override { throw std::bad_alloc(); }
        const fw::BaseNetReceiveData* Record() const override { return nullptr; }
        void DropRecord() override {}
        void Publish(fw::IDataManager&, const std::string&) override {}
        void Deliver(int status) override { delivered = status; }
    };
    // The test keeps its own share of the handler, so delivered can still be read after the client
    // has let go of it.
    auto starved = std::make_shared<Starved>();
    server.Reply("starved", {200, Scramble(R"({"error":0})"), {}});
    net->SendObjectReceive("starved", {}, starved, true);
    ASSERT_TRUE(PumpUntil([&] { return starved->delivered >= 0; }));
    // Deliver is still called after the throw, with the same 417 as other unreadable replies, so
    // the caller hears an end to its request.
    EXPECT_EQ(starved->delivered, 417);
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "starved Net Error Message : std::bad_alloc"));
    EXPECT_FALSE(world.log.Contains("exception:"));
}

TEST_F(ReplyTest, FatalReplyToastsAndWithoutAMessageBoxExitsThroughTheHost) {
    android::ScriptedHost host{"NativeListenerSingleton", "OnNativeListener"};
    android::SetHost(&host);
    // Toasts and exits go through the platform bridge, so the Android one has to be installed for
    // the scripted host to record them.
    dynamic_cast<PlatformBridge*>(PL::PlatformBridge())
        ->Install(std::make_unique<PlatformBridgeForAndroid>());
    // With no message box there is nobody to wait for, so the exit has to follow the toast
    // directly.
    NetFatalTip::ShowTip = nullptr;

    // The body cannot be unscrambled, which takes the disconnect route: one toast and one exit.
    auto result = Ask("garbled", {200, "%%%", {}});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Status, 417);
    ASSERT_EQ(host.Count("pl_jsbridge_showtoast"), 1);
    EXPECT_EQ(host.Last("pl_jsbridge_showtoast")->args,
              std::vector<std::string>{NetFatalTip::DisconnectText});
    EXPECT_EQ(host.Count("pl_jsbridge_exitgame"), 1);

    // With the message box in place, the exit waits for the player to close it.
    std::function<void()> close;
    // Stores the close action instead of running it, which lets the test look at the time between
    // the box opening and the player closing it.
    NetFatalTip::ShowTip = [&](const std::string&, std::function<void()> onClose) { close = onClose; };
    result = Ask("outdated", {200, Scramble(R"({"error":306})"), {}});
    EXPECT_EQ(result->Status, 200);
    EXPECT_EQ(host.Last("pl_jsbridge_showtoast")->args, std::vector<std::string>{NetFatalTip::UpdateText});
    // Still the one exit from the first part. The toast has already been shown, but the second
    // exit is held back until close is called, which raises the count to 2.
    EXPECT_EQ(host.Count("pl_jsbridge_exitgame"), 1);
    ASSERT_TRUE(close);
    close();
    EXPECT_EQ(host.Count("pl_jsbridge_exitgame"), 2);
    // The host lives on this function's stack and must be unhooked before it goes, or the global
    // pointer would outlast it.
    android::SetHost(nullptr);
}

}  // namespace
