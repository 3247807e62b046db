// Red packets in the running game against the development server and the simulated phone: the
// interaction button's offer cycle, and what the player's claims leave on the account.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "lang/Clock.h"
#include "platform/engine/Random.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/redbag/WinInterActionRed.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/BasePaneManager.h"
#include "tests/support/GameBoot.h"
#include "tools/devserver/Routes.h"
#include "tools/player/ScriptedPlayer.h"
#include "views/A_Common/vw_BtnClose_Bule.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/RedBag/vw_ButtonEliminateRed5.h"
#include "views/RedBag/vw_InterActionRedComp.h"
#include "views/RedBag/vw_WinInterActionRed.h"

namespace {

constexpr const char* kOpenId = "sim-device-0001";

game::BasePaneManager* Panes() {
    return dynamic_cast<game::BasePaneManager*>(fw::App::Module<fw::IUIManager>());
}

gui::GObject* DiamondButton() {
    auto* scene = Panes() ? Panes()->GetUI<game::GameScene>() : nullptr;
    return scene && scene->GetView() ? scene->GetView()->ButtonDiamond : nullptr;
}

int Lines(const testsupport::GameBoot& game, const std::string& text) {
    int n = 0;
    for (const auto& line : game.TimedLines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

int Sent(const testsupport::GameBoot& game, const std::string& path) {
    int n = 0;
    for (const std::string& p : game.SentPaths()) n += p == path ? 1 : 0;
    return n;
}

bool InGame() {
    auto* ui = fw::App::Module<fw::IUIManager>();
    return ui && ui->IsOpen<game::GameScene>() && game::GameMediator::Instance()->Initialized();
}

TEST(InteractionRedPacket, TheOfferIsShownOnlyWhenTheSlotLoadsAndTheServerOffersDiamonds) {
    struct Case {
        const char* name;
        const char* patch;
        bool offerSpent;  // the server has nothing left to offer today
        bool loads;       // the slot is asked for
        bool asksOffer;
        bool shows;
    };
    const std::vector<Case> cases = {
        {"no slot in the configuration", R"({"remoteConfig":{"interad_actclk":null}})", false, false, false,
         false},
        {"an empty slot code", R"({"remoteConfig":{"interad_actclk":""}})", false, false, false, false},
        {"the slot fails to load", R"({"ads":{"interstitial":{"load":"fail"}}})", false, true, false, false},
        {"an offer without diamonds", "", true, true, true, false},
        {"an offer with diamonds", "", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::World world;
        testsupport::GameBootOptions options;
        options.profilePatch = c.patch;
        testsupport::GameBoot game{world, options};
        if (c.offerSpent) {
            devserver::Account spent;
            spent.today = devserver::LocalDay(lang::Clock::NowMs());
            spent.todayInterBtn = devserver::Account::kInterBtnDaily;
            game.server.PutAccount(kOpenId, spent);
        }
        ASSERT_TRUE(game.RunToLobby(30));
        ASSERT_TRUE(game.RunUntil(InGame, 10));
        game.RunFor(25);  // the check at creation and one loop after it
        EXPECT_EQ(Lines(game, "addLoadInterstitialEvent(inter-btn)") > 0, c.loads);
        EXPECT_EQ(Sent(game, "redbag/interBtnRewardHome") > 0, c.asksOffer);
        ASSERT_NE(DiamondButton(), nullptr);
        EXPECT_EQ(DiamondButton()->visible(), c.shows);
        if (c.loads && !c.shows) {
            // Every 20 s while the window shows and the offer is not up; nothing while it is hidden.
            const int loads = Lines(game, "addLoadInterstitialEvent(inter-btn)");
            game.RunFor(41);
            const int afterShown = Lines(game, "addLoadInterstitialEvent(inter-btn)");
            EXPECT_EQ(afterShown - loads, 2);
            fw::App::Module<fw::IUIManager>()->Close<game::GameScene>();
            game.RunFor(61);
            EXPECT_EQ(Lines(game, "addLoadInterstitialEvent(inter-btn)"), afterShown);
        }
        if (c.shows) {
            // While the offer is up the loop rests.
            const int loads = Lines(game, "addLoadInterstitialEvent(inter-btn)");
            game.RunFor(41);
            EXPECT_EQ(Lines(game, "addLoadInterstitialEvent(inter-btn)"), loads);
        }
    }
}

TEST(InteractionRedPacket, APressShowsTheOfferThenTheForcedInterstitialAndTheClaimIsTheServers) {
    testsupport::World world;
    testsupport::GameBoot game{world};
    ASSERT_TRUE(game.RunToLobby(30));
    ASSERT_TRUE(game.RunUntil(InGame, 10));
    ASSERT_TRUE(game.RunUntil([] { return DiamondButton() && DiamondButton()->visible(); }, 25));
    game.phone.ClearCalls();

    DiamondButton()->FireClick();
    EXPECT_FALSE(DiamondButton()->visible());
    ASSERT_TRUE(game.RunUntil([] { return Panes()->IsOpen<game::WinInterActionRed>(); }, 2));
    auto* window = Panes()->GetUI<game::WinInterActionRed>();
    auto* content = window->Component<game::ui::vw_WinInterActionRed>()->content;
    EXPECT_EQ(content->TextMoney->text(), "20");
    const android::Call* shown = game.phone.Last("pl_jsbridge_showinterstitialad");
    ASSERT_NE(shown, nullptr) << "the forced interstitial is asked for, at level 1 too";
    ASSERT_FALSE(shown->args.empty());
    EXPECT_NE(shown->args[0].find("\"inter-btn\""), std::string::npos) << shown->args[0];
    EXPECT_NE(shown->args[0].find("\"forceShow\":true"), std::string::npos) << shown->args[0];

    game.RunFor(10);  // the interstitial plays and closes
    content->btn_video1->FireClick();
    ASSERT_TRUE(game.RunUntil([] { return !Panes()->IsOpen<game::WinInterActionRed>(); }, 3));
    game.RunFor(5);  // the flight and the cash page
    std::optional<devserver::Account> account = game.server.FindAccount(kOpenId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->todayInterBtn, 1);
    auto remote = game::GameMgr::Instance()->RemoteData();
    EXPECT_EQ(remote->Money(), account->redCoin);
    EXPECT_EQ(remote->WxCoin(), account->wxCoin);
    EXPECT_GE(account->wxCoin, devserver::Account::kInterBtnWxCoin);
    // The loop asks again after the press.
    ASSERT_TRUE(game.RunUntil([] { return DiamondButton()->visible(); }, 25));
}

// A level with two red-packet triples, played by the scripted player from its first tap: it claims
// the first big red packet, the red packets of its red triples (by video, then free, in turn) and
// the interaction packets; once the replies have landed the mirror holds the account to the cent.
TEST(RedPacketTiles, ThePlayerClaimsThemFreeAndByVideoAndTheMirrorEqualsTheAccount) {
    testsupport::World world;
    testsupport::GameBoot game{world};
    devserver::Account third;
    third.level = 5;  // two red-packet triples
    game.server.PutAccount(kOpenId, third);
    engine::Random::InitState(1);
    ASSERT_TRUE(game.RunToLobby(30));
    ASSERT_TRUE(game.RunUntil(InGame, 10));
    player::ScriptedPlayer finger;
    finger.Start();
    auto claimed = [&game] {
        return Lines(game, R"(send->getFreeReward, message->{"type":0})") >= 1 &&
               Lines(game, R"(send->startVideo, message->{"type":0})") >= 1 &&
               Lines(game, R"(DecryptMessage->{"error":0,"VideoCount")") >= 1;
    };
    ASSERT_TRUE(game.RunUntil(claimed, 300));
    finger.Stop();
    game.RunFor(5);
    EXPECT_GE(Lines(game, "player: press WinEliminateRed content.btn_video1"), 1);
    EXPECT_GE(Lines(game, "player: press WinEliminateRed content.btn_normal1"), 1);
    EXPECT_GE(Lines(game, "player: press WinBabyReward content.ButtonGet"), 1);
    EXPECT_GE(Lines(game, "player: press WinInterActionRed"), 1);

    std::optional<devserver::Account> account = game.server.FindAccount(kOpenId);
    ASSERT_TRUE(account);
    EXPECT_TRUE(account->babyTaken);
    EXPECT_EQ(account->openRedPackets, 0) << "every red packet of the level was claimed";
    auto remote = game::GameMgr::Instance()->RemoteData();
    EXPECT_EQ(remote->Money(), account->redCoin);
    EXPECT_EQ(remote->WxCoin(), account->wxCoin);
    // Besides the first big red packet, more was granted (some of it perhaps withdrawn since).
    EXPECT_GT(account->redCoin + account->drawSum, devserver::Account::kBabyRedCoin);
}

}  // namespace
