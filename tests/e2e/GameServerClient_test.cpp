// The game-server client against the development server: the login's key exchange, encrypted calls
// after it, the fault table, and the client's time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sdk/crypto/ICrypto.h"
#include "sdk/facade/PL.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "tests/game/shell/NetFixture.h"
#include "tools/devserver/Server.h"

namespace {

using namespace game;
using namespace std::chrono_literals;

// Runs the game's network client against a development server inside the test process. Call turns
// the client's callback into a return value by pumping the app until the reply lands, and Login
// sends the player's public key in clear, after which encrypted calls can be made. Tests that need
// a session must therefore log in first. Faults are set on the server per message path, after the
// login, so that the login itself goes through undisturbed.
class GameServerClientTest : public nettest::NetApp {
protected:
    // Runs once the base and devServer are built and before GoogleTest calls SetUp, so BaseUrl has
    // a started server behind it by then.
    GameServerClientTest() { devServer.Start(); }
    std::string BaseUrl() const override { return devServer.BaseUrl(); }

    // Returns nothing if no reply came within the limit. The callback writes to a local of this
    // function, so the limit must stay above the client's five-second time-out, which makes sure
    // that the callback has run before the return.
    template <class R>
    std::optional<fw::NetResult<R>> Call(const std::string& path, auto request, bool encrypt = true,
                                         double limit = 8) {
        std::optional<fw::NetResult<R>> result;
        net->SendObjectReceiveAsync<R>(
            path, std::move(request),
            lang::Delegate<void(fw::NetResult<R>)>([&](fw::NetResult<R> r) { result = std::move(r); }),
            encrypt);
        PumpUntil([&] { return result.has_value(); }, limit);
        return result;
    }

    // A value here means that the client reported back, not that the login was accepted; Status
    // and Data tell that.
    std::optional<fw::NetResult<UserLoginNetReceiveData>> Login() {
        RequestUserLoginData login{PL::Crypto()->GetRSAKey()->PublicKey, "pl-user-1"};
        return Call<UserLoginNetReceiveData>(MessageType::UserLogin, login, false);
    }

    devserver::Server devServer;
};

TEST_F(GameServerClientTest, LoginHandsOverThePayloadKeyForTheCallsAfterIt) {
    EXPECT_EQ(HttpNetSetting::SecretKey(), "");
    // The login state sends its first encrypted call from the login's callback.
    std::optional<fw::NetResult<HomeInfoReceiveData>> home;
    RequestUserLoginData login{PL::Crypto()->GetRSAKey()->PublicKey, "pl-user-1"};
    bool loggedIn = false;
    net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
        MessageType::UserLogin, login,
        lang::Delegate<void(fw::NetResult<UserLoginNetReceiveData>)>(
            [&](fw::NetResult<UserLoginNetReceiveData> r) {
                loggedIn = r.Status == 200 && r.Data && r.Data->error == 0;
                // Sent from inside the login's callback with encryption left on, so it works only
                // if the client has stored the payload key before it calls back.
                net->SendObjectReceiveAsync<HomeInfoReceiveData>(
                    MessageType::Home, nullptr,
                    lang::Delegate<void(fw::NetResult<HomeInfoReceiveData>)>(
                        [&](fw::NetResult<HomeInfoReceiveData> h) { home = h; }));
            }),
        false);
    // Waiting for the home reply covers the login too, as the second call starts in the first
    // one's callback.
    ASSERT_TRUE(PumpUntil([&] { return home.has_value(); }));
    EXPECT_TRUE(loggedIn);
    EXPECT_NE(HttpNetSetting::SecretKey(), "");
    EXPECT_EQ(home->Status, 200);
    ASSERT_TRUE(home->Data);
    EXPECT_EQ(home->Data->error, 0);
    EXPECT_TRUE(devServer.HasSession("device01"));

    // The body parses as JSON although the call was sent encrypted, so the server could unscramble
    // it with the key it had handed out.
    auto sent = lang::json::Parse(devServer.LastRequest(MessageType::Home).value_or("")).value();
    EXPECT_EQ(sent["openId"], "device01");
    EXPECT_EQ(sent["gameId"], 2024);
    EXPECT_TRUE(devServer.LastTarget(MessageType::Home)->ends_with("&openId=device01&gameId=2024"));

    const std::string key = HttpNetSetting::SecretKey();
    for (const auto& line : world.log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(GameServerClientTest, FaultTable) {
    ASSERT_TRUE(Login());
    struct Case {
        const char* name;
        devserver::Fault fault;
        int status;
        // Whether Data should be non-null; the outdated row has both a record and a tip, so a tip
        // does not imply a missing record.
        bool record;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases = {
        {"none", {}, 200, true, {}},
        {"http 500", devserver::Fault::HttpStatus(500, 1), 500, false, {}},
        {"empty body", devserver::Fault::Of(devserver::FaultKind::EmptyBody, 1), 204, false, {}},
        {"garbled",
         devserver::Fault::Of(devserver::FaultKind::GarbledBody, 1),
         417,
         false,
         {NetFatalTip::DisconnectText}},
        {"outdated",
         devserver::Fault::Of(devserver::FaultKind::Error306, 1),
         200,
         true,
         {NetFatalTip::UpdateText}},
        {"not json", devserver::Fault::Of(devserver::FaultKind::NotJson, 1), 417, false, {}},
    };
    for (const Case& c : cases) {
        // The fixture gathers tips across calls, so a garbled row's tip would otherwise be counted
        // again in the next row.
        fatalTips.clear();
        // A count of 1 spends the fault on this row's call, and the first row's empty fault sets
        // none.
        devServer.SetFault(MessageType::HeartBeat, c.fault);
        auto result = Call<HeartBeatReceiveData>(MessageType::HeartBeat, nullptr);
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(result->Status, c.status) << c.name;
        EXPECT_EQ(result->Data != nullptr, c.record) << c.name;
        EXPECT_EQ(fatalTips, c.tips) << c.name;
    }
}

TEST_F(GameServerClientTest, CallWithoutALoginIsRefusedByTheServer) {
    auto result = Call<HomeInfoReceiveData>(MessageType::Home, nullptr);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Status, 401);
    EXPECT_TRUE(
        world.log.Has(engine::LogLevel::Error, "home Send Message Failed , Status Code : Unauthorized"));
}

// A server that never answers: the failure lands when the five seconds have run in game time.
TEST_F(GameServerClientTest, FiveSecondTimeOutGives417InGameTime) {
    ASSERT_TRUE(Login());
    // Six seconds lies past the client's five, and the limit of eight below leaves room for the
    // failure to land.
    devServer.SetFault(MessageType::HeartBeat, devserver::Fault::Delayed(6s, 1));
    const double sent = engine::Time::unscaledTimeAsDouble();
    auto result = Call<HeartBeatReceiveData>(MessageType::HeartBeat, nullptr, true, 8);
    const double took = engine::Time::unscaledTimeAsDouble() - sent;
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Status, 417);
    EXPECT_EQ(result->Data, nullptr);
    // The margin below absorbs rounding. Above, two frames are allowed because the time-out is
    // noticed on a frame: at 60 frames a second the bound is about 5.033.
    EXPECT_GE(took, 5.0 - 1e-6);
    EXPECT_LT(took, 5.0 + 2 * engine::Engine::FrameSeconds());
    EXPECT_TRUE(world.log.Has(engine::LogLevel::Error, "heartBeat Net Error Message : "));
    devServer.Stop();  // wakes the held reply
}

}  // namespace
