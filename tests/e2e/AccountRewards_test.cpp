// The rewards the account earns outside play, end to end: the scripted player opens the task window
// when its red point shows and claims the diamonds the development server pays, takes the sign-in day
// that the server's next day opens and the Alipay new-user packet, and the client's balances end
// equal to the server's account.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "platform/engine/Random.h"
#include "lang/Clock.h"
#include "rewards/alipay/WinAlipayRTA.h"
#include "rewards/cash/CashRecord.h"
#include "rewards/signin/WinSignIn.h"
#include "rewards/task/WinTask.h"
#include "framework/data/IDataManager.h"
#include "shell/data/DataKeys.h"
#include "tools/devserver/Routes.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/support/GameBoot.h"
#include "tools/player/ScriptedPlayer.h"

namespace {

constexpr const char* kDevice = "sim-device-0001";

int Lines(const testsupport::GameBoot& game, const std::string& text) {
    int n = 0;
    for (const auto& line : game.TimedLines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

bool SceneOpen() {
    auto* ui = fw::App::Module<fw::IUIManager>();
    return ui && ui->IsOpen<game::GameScene>() && game::GameMediator::Instance()->Initialized();
}

TEST(AccountRewards, ThePlayerClaimsATasksDiamondsAndTheBalancesMatchTheServer) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    engine::Random::InitState(1);
    // One triple short of the first clear task.
    devserver::Account start;
    start.clearCount = 9;
    start.wxCoin = 3;
    game.server.PutAccount(kDevice, start);
    ASSERT_TRUE(game.RunToLobby(30));
    ASSERT_TRUE(game.RunUntil(SceneOpen, 10));

    player::ScriptedPlayer finger;
    finger.Start();
    // The first triple reaches the task; the next heartbeat lights the task button and the player
    // opens the window, claims, and closes it.
    auto claimed = [&] {
        std::optional<devserver::Account> a = game.server.FindAccount(kDevice);
        return a && a->clearTaken.contains(0);
    };
    ASSERT_TRUE(game.RunUntil(claimed, 240));
    auto* ui = fw::App::Module<fw::IUIManager>();
    ASSERT_TRUE(game.RunUntil([&] { return !ui->IsOpen<game::WinTask>(); }, 30));
    finger.Stop();
    game.RunFor(3);

    EXPECT_GE(Lines(game, "player: press GameScene ButtonTask"), 1);
    EXPECT_GE(Lines(game, "player: press ListPassItem ButtonGet"), 1);
    EXPECT_EQ(Lines(game, "GameScene::OnTaskClick->WinTask窗口未接入"), 0);
    const std::optional<devserver::Account> account = game.server.FindAccount(kDevice);
    ASSERT_TRUE(account);
    EXPECT_GE(account->wxCoin, 13);  // the first clear task pays 10
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->curWxCoin, account->wxCoin);
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->curMoney, account->redCoin);
}

TEST(AccountRewards, OnTheNextDayThePlayerTakesItsSignInDayTheAlipayPacketAndATask) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    engine::Random::InitState(1);
    // Made yesterday, the first sign-in day drawn yesterday, one triple short of the first clear
    // task. The server then runs a day ahead: its today is the account's third day.
    constexpr std::int64_t kDay = 86'400'000;
    const std::int64_t now = lang::Clock::NowMs();
    devserver::Account start;
    start.createTime = now - kDay;
    start.level = 2;
    start.signedDays = 1;
    start.lastSignDay = devserver::LocalDay(now);
    start.clearCount = 9;
    start.redCoin = 45;
    start.wxCoin = 3;
    game.server.PutAccount(kDevice, start);
    game.server.SetDayShift(1);
    ASSERT_TRUE(game.RunToLobby(30));
    ASSERT_TRUE(game.RunUntil(SceneOpen, 10));

    player::ScriptedPlayer finger;
    finger.Start();
    auto done = [&] {
        std::optional<devserver::Account> a = game.server.FindAccount(kDevice);
        return a && a->signedDays == 2 && a->alipayPacketDrawn && a->clearTaken.contains(0);
    };
    ASSERT_TRUE(game.RunUntil(done, 300));
    auto* ui = fw::App::Module<fw::IUIManager>();
    ASSERT_TRUE(game.RunUntil(
        [&] { return !ui->IsOpen<game::WinTask>() && !ui->IsOpen<game::WinSignIn>() && !ui->IsOpen<game::WinAlipayRTA>(); },
        30));
    finger.Stop();
    game.RunFor(3);

    EXPECT_GE(Lines(game, "player: press CashSignItem"), 1);
    EXPECT_GE(Lines(game, "player: press WinAlipayRTA"), 1);
    // The packet's state request carries the device's advertising id; the log never holds it whole.
    EXPECT_GE(Lines(game, "send->alipay/getAliPayRTAState, message->{\"OAID\":\"***\"}"), 1);
    EXPECT_EQ(Lines(game, "sim-oaid-0001"), 0);
    EXPECT_EQ(Lines(game, "GameScene::OnTaskClick->WinTask窗口未接入"), 0);
    const std::optional<devserver::Account> account = game.server.FindAccount(kDevice);
    ASSERT_TRUE(account);
    // The second day's 2 yuan and the packet went straight out to Alipay, not into red money.
    EXPECT_EQ(account->alipayPaid, 200 + devserver::Account::kAlipayPacket);
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->curWxCoin, account->wxCoin);
    EXPECT_EQ(game::GameMgr::Instance()->RemoteData()->curMoney, account->redCoin);
    // The client's sign-in record holds the payout.
    auto records = fw::App::Module<fw::IDataManager>()->LoadData<game::CashRecordMap>(game::LocalDataKey::CashRecord);
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(records->contains(static_cast<int>(game::CashRecordType::SignCash)));
    EXPECT_EQ(records->at(static_cast<int>(game::CashRecordType::SignCash)).back().money, 200);
}

}  // namespace
