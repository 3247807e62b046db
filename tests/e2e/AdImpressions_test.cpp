// Ad impressions from the simulated phone to the development server: the game's bridge hears them,
// the rules report them, and the server's answer refreshes the account, once the login has handed
// over the payload key.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/android/SimulatedHost.h"
#include "sdk/config/IPLConfig.h"
#include "sdk/crypto/ICrypto.h"
#include "sdk/facade/PL.h"
#include "sdk/rule/IRule.h"
#include "sdk/user/IAccount.h"
#include "shell/net/ReplyRecords.h"
#include "shell/net/RequestRecords.h"
#include "tests/game/shell/NetFixture.h"
#include "tools/devserver/Server.h"

namespace {

using namespace game;

class AdImpressions : public nettest::NetApp {
protected:
    // Started in the constructor, which GoogleTest runs before SetUp, so BaseUrl() has a running
    // server to name by then.
    AdImpressions() { devServer.Start(); }
    std::string BaseUrl() const override { return devServer.BaseUrl(); }

    // The order matters: the patch adjusts the profile just loaded, and the phone must have its
    // server address and be the current host before PL::Init starts using it.
    void SetUp() override {
        NetApp::SetUp();
        ASSERT_TRUE(phone.LoadProfileFile(android::SimulatedHost::DefaultProfilePath()));
        ASSERT_TRUE(phone.Patch(R"({"ads":{"reward":{"loadSeconds":0.2,"showSeconds":1}}})"));
        phone.SetServerUrl(devServer.BaseUrl());
        android::SetHost(&phone);
        PL::Init([this](std::shared_ptr<PLGlobalData>) { ++completions; });
        // Init completes through its callback, so the frames are pumped until the configuration is
        // there; the count then shows that the callback ran exactly once.
        ASSERT_TRUE(PumpUntil([] { return PL::PLConfig()->ConfigJObject() != nullptr; }));
        ASSERT_EQ(completions, 1);
    }

    // Sends the client's public key unencrypted, since the secret key only exists once the reply
    // is handled. A non-empty key at the end proves the exchange took place.
    void Login() {
        std::optional<fw::NetResult<UserLoginNetReceiveData>> result;
        RequestUserLoginData login{PL::Crypto()->GetRSAKey()->PublicKey, "pl-user-1"};
        net->SendObjectReceiveAsync<UserLoginNetReceiveData>(
            MessageType::UserLogin, login,
            lang::Delegate<void(fw::NetResult<UserLoginNetReceiveData>)>(
                [&](fw::NetResult<UserLoginNetReceiveData> r) { result = std::move(r); }),
            false);
        ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
        ASSERT_NE(HttpNetSetting::SecretKey(), "");
    }

    // A rewarded video of the first slot, watched to its end.
    void WatchVideo() {
        bool closed = false;
        auto info = std::make_shared<RewardAdInfo>();
        info->Close = [&closed] { closed = true; };
        PL::Rule()->RewardRule()->ShowByPosition(0, info);
        ASSERT_TRUE(PumpUntil([&] { return closed; }));
    }

    // Members are destroyed in reverse order, so the phone goes while the server it was pointed at
    // still exists.
    devserver::Server devServer;
    android::SimulatedHost phone;
    int completions = 0;
};

TEST_F(AdImpressions, ReachTheServerOnlyAfterTheKeyExchange) {
    WatchVideo();
    // Gives a report time to arrive, so that the zero below means none was sent rather than none
    // yet.
    Settle();
    EXPECT_EQ(devServer.RequestCount(MessageType::ReportAdInfo), 0);
    EXPECT_EQ(PL::Account()->EcpmAve(), 29.9);

    Login();
    WatchVideo();
    // The average leaves 29.9 only when the server's answer has been applied, so the server's
    // records can be read from here on.
    ASSERT_TRUE(PumpUntil([] { return PL::Account()->EcpmAve() != 29.9; }));
    // One, not two: the video watched before the login is not sent later either.
    EXPECT_EQ(devServer.RequestCount(MessageType::ReportAdInfo), 1);
    std::optional<lang::json::Json> sent =
        lang::json::Parse(devServer.LastRequest(MessageType::ReportAdInfo).value_or(""));
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["ecpm"], 52.5);
    EXPECT_EQ((*sent)["adCodeId"], "rv-0");
    EXPECT_EQ((*sent)["adSourceType"], 1);
    EXPECT_EQ((*sent)["isRewardVerify"], true);
    EXPECT_EQ((*sent)["isPreLoad"], false);
    std::optional<devserver::Account> account = devServer.FindAccount("device01");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->impressions, 1);
    // The server's average over the impressions it has seen comes back as the player's value.
    EXPECT_EQ(PL::Account()->EcpmAve(), 52.5);
    EXPECT_EQ(PL::Account()->ROI(), 0);
}

TEST_F(AdImpressions, TheStartUpPreloadReportsTheBestLoadedVideo) {
    Login();
    PL::Rule()->PreLoad(20);
    // Checked before any frame is pumped, so the 20 comes from the PreLoad call itself and not
    // from a server reply.
    EXPECT_EQ(PL::Account()->EcpmAve(), 20);
    // At least one, because the preload may report more than once; settling first makes the
    // request read below the last of them.
    ASSERT_TRUE(PumpUntil([this] { return devServer.RequestCount(MessageType::ReportAdInfo) >= 1; }));
    Settle();
    std::optional<lang::json::Json> sent =
        lang::json::Parse(devServer.LastRequest(MessageType::ReportAdInfo).value_or(""));
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["isPreLoad"], true);
    EXPECT_EQ(phone.Last("pl_jsbridge_loadrewardvideoad")->args[0], R"({"id":"rv-3"})");
    // Moving off the 20 set above shows that the server's answer to the preload report reached the
    // account.
    ASSERT_TRUE(PumpUntil([] { return PL::Account()->EcpmAve() != 20; }));
}

}  // namespace
