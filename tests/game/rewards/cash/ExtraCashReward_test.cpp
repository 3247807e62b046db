// The extra cash reward after a withdrawal: the offer's variant, its video of reward kind 0 at the
// ExtraCash position, the reward window's amount, and the credit that flies it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/cash/WinExtraCashReward.h"
#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "tests/game/rewards/redbag/RedBagSupport.h"
#include "views/CashSuccess/vw_BtnExtraRewardVideo.h"
#include "views/CashSuccess/vw_BtnGoOnInExtra.h"
#include "views/CashSuccess/vw_ExtraCashRewardContent.h"
#include "views/CashSuccess/vw_GetExtraCashRewardContent.h"
#include "views/CashSuccess/vw_winExtraCashReward.h"
#include "views/CashSuccess/vw_winGetExtraCashReward.h"

namespace {

using game::GameMgr;
using game::ShowExtraCashRewardData;
using game::ShowGetExtraCashRewardData;
using game::WinExtraCashReward;
using game::WinGetExtraCashReward;

// The ad slots handed to the fixture. The code rv-0 is the name under which the tests let the host
// report on a video, so the two must agree.
constexpr const char* kSlots =
    R"({"rewardads":[{"code":"rv-0","ecpm":10},{"code":"rv-0","ecpm":5}],"interstitialads":[{"code":"inter-0","ecpm":-1}]})";

class ExtraCashReward : public redbagtest::RedBagFixture {
protected:
    // The account starts with 100 cents, so anything credited shows as a difference from a known
    // balance.
    ExtraCashReward() : RedBagFixture(kSlots) { GameMgr::Instance()->RemoteData()->SetMoney(100); }

    // Shows the offer in the WeChat or the Alipay variant and returns its content, or null if it
    // did not open. Callers assert on that before they click.
    game::ui::vw_ExtraCashRewardContent* Offer(bool isAlipay) {
        auto data = std::make_shared<ShowExtraCashRewardData>();
        data->isAlipay = isAlipay;
        manager->Show<WinExtraCashReward>(data);
        if (!OpenWindow<WinExtraCashReward>()) return nullptr;
        return manager->GetUI<WinExtraCashReward>()->Component<game::ui::vw_winExtraCashReward>()->content;
    }
    // Shows nothing itself: it picks up a reward window that is already open, whether the video's
    // reply or the test opened it, and returns null if there is none.
    game::ui::vw_GetExtraCashRewardContent* Won() {
        if (!OpenWindow<WinGetExtraCashReward>()) return nullptr;
        return manager->GetUI<WinGetExtraCashReward>()
            ->Component<game::ui::vw_winGetExtraCashReward>()
            ->content;
    }
    // Read afresh at each call, since the balance changes between the checks.
    int Money() { return GameMgr::Instance()->RemoteData()->Money(); }
};

// Follows one offer per case from the click on a video button to the reward window. The outcome
// word decides how far the road goes: the host reports an error, or the video plays and the server
// answers with money, with none, or with a refusal.
TEST_F(ExtraCashReward, AWatchedVideoOpensTheRewardOfItsVariantAndOnlyMoneyOpensIt) {
    struct Case {
        const char* name;
        bool isAlipay;
        bool second;  // the second video button
        const char* outcome;
        int won;  // cents in the reward window, 0 for none
    };
    const std::vector<Case> cases = {
        {"wechat", false, false, "video-ok", 30},
        {"alipay by the second button", true, true, "video-ok", 30},
        {"watched without money", false, false, "video-no-money", 0},
        {"video fails", true, false, "video-error", 0},
        {"video end refused", false, true, "video-end-error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ui::vw_ExtraCashRewardContent* offer = Offer(c.isAlipay);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->c1->selectedIndex(), c.isAlipay ? 1 : 0);
        (c.second ? offer->ButtonVideo1 : offer->ButtonVideo)->FireClick();
        world.Step(2);
        // Exactly one request per round holds only because the sent list is cleared at the end of
        // each round.
        ASSERT_EQ(net->Count("startVideo"), 1);
        // The default of -1 makes a missing type fail; a default of 0 would hide it behind the
        // expected value.
        EXPECT_EQ(LastBody("startVideo").value("type", -1), 0);
        EXPECT_TRUE(world.log.Contains("播放视频广告ExtraCash"));
        const std::string outcome = c.outcome;
        if (outcome == "video-error") {
            // The video breaks off in the host, so the test answers no endVideo on this path.
            HostSays("rv-0", "error");
        } else {
            // The video has to play through first: the endVideo request answered below belongs to
            // its end.
            VideoPlays("rv-0");
            if (outcome == "video-ok")
                net->Answer("endVideo", 200, R"({"error":0,"currentUMoney":30,"currentWXCoin":0})");
            else if (outcome == "video-no-money")
                net->Answer("endVideo", 200, R"({"error":0,"currentUMoney":0,"currentWXCoin":0})");
            else
                net->Answer("endVideo", 200, R"({"error":4})");
        }
        world.Step(4);
        // The offer closes whatever came of the video. Only an answer with money opens the reward
        // window, where currentUMoney of 30 cents reads as 0.3元.
        EXPECT_FALSE(manager->IsOpen<WinExtraCashReward>());
        EXPECT_EQ(manager->IsOpen<WinGetExtraCashReward>(), c.won > 0);
        if (c.won > 0) {
            game::ui::vw_GetExtraCashRewardContent* won = Won();
            ASSERT_NE(won, nullptr);
            EXPECT_EQ(won->c1->selectedIndex(), c.isAlipay ? 1 : 0);
            EXPECT_EQ(won->t_number->text(), "0.3元");
        }
        // Still 100 even after a win. The amount is only passed on to the reward window, which
        // credits it when the player takes it; crediting here as well would pay twice.
        EXPECT_EQ(Money(), 100) << "the offer credits nothing itself";
        // Every round starts with closed windows and an empty list of requests. Without the
        // clearing, the second round would count two startVideo requests.
        manager->CloseAll();
        world.RunFor(6.0);
        net->sent.clear();
    }
    EXPECT_TRUE(
        world.log.Contains(R"(Report Event : core_events_cy, Value : {"title_cy":"提现完成额外奖励弹窗"})"));
}

TEST_F(ExtraCashReward, GivingUpAsksForAnInterstitialThatPlaysOnlyAboveLevelOne) {
    // The two levels on either side of the rule: giving up at level 1 plays nothing, at level 2
    // one interstitial.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        GameMgr::Instance()->RemoteData()->level = level;
        // The host's call count is checked for each level on its own, so calls of the round before
        // must be gone.
        host.ClearCalls();
        game::ui::vw_ExtraCashRewardContent* offer = Offer(false);
        ASSERT_NE(offer, nullptr);
        offer->ButtonGiveUp->FireClick();
        world.Step(4);
        EXPECT_FALSE(manager->IsOpen<WinExtraCashReward>());
        EXPECT_EQ(host.Count("pl_jsbridge_showinterstitialad"), level > 1 ? 1 : 0);
        // Giving up must not start a rewarded video. The expected count is 0 in both rounds, so
        // the sent list needs no clearing here.
        EXPECT_EQ(net->Count("startVideo"), 0);
        manager->CloseAll();
        world.RunFor(6.0);
    }
}

TEST_F(ExtraCashReward, TheRewardShowsItsYuanAndFliesItsCentsOnce) {
    struct Case {
        int money;
        const char* text;
    };
    // Cents to yuan with no trailing zeros: 1 gives 0.01, 150 gives 1.5, 100 gives a bare 1, and
    // 1999 keeps both decimals as 19.99.
    for (const Case& c : std::vector<Case>{{1, "0.01元"}, {150, "1.5元"}, {100, "1元"}, {1999, "19.99元"}}) {
        SCOPED_TRACE(c.money);
        // Set back for every amount, so the check below can expect 100 plus this round's money
        // alone.
        GameMgr::Instance()->RemoteData()->SetMoney(100);
        auto data = std::make_shared<ShowGetExtraCashRewardData>();
        data->isAlipay = true;
        data->money = c.money;
        manager->Show<WinGetExtraCashReward>(data);
        game::ui::vw_GetExtraCashRewardContent* won = Won();
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(won->t_number->text(), c.text);
        EXPECT_EQ(won->c1->selectedIndex(), 1);
        // The rounds take the reward through ButtonGet1, and the last part of the test through
        // ButtonGet, so both buttons are covered.
        won->ButtonGet1->FireClick();
        world.Step(2);
        EXPECT_FALSE(manager->IsOpen<WinGetExtraCashReward>());
        ASSERT_TRUE(manager->IsOpen<game::WinFlyReward>());
        auto fly = game::RecordArg<game::ShowFlyRewardData>(manager->GetUI<game::WinFlyReward>()->Data());
        ASSERT_NE(fly, nullptr);
        // The flying reward carries the amount in cents as a float, not the yuan shown in the
        // window.
        EXPECT_EQ(fly->AddMoney, static_cast<float>(c.money));
        EXPECT_EQ(fly->AddWXCoin, 0.0f);
        // The credit is already booked while the flying reward is still open; it does not wait for
        // the animation to end.
        EXPECT_EQ(Money(), 100 + c.money);
        world.RunFor(5.0);
        // The flying reward closes by itself within five seconds. The next round and the check at
        // the end of the test need it gone, or they would find this one.
        EXPECT_FALSE(manager->IsOpen<game::WinFlyReward>());
    }
    EXPECT_TRUE(world.log.Contains(
        R"(Report Event : core_events_cy, Value : {"title_cy":"提现完成额外奖励获得弹窗"})"));

    // Shown again without an amount, it shows and pays nothing more.
    manager->Show<WinGetExtraCashReward>();
    game::ui::vw_GetExtraCashRewardContent* won = Won();
    ASSERT_NE(won, nullptr);
    won->ButtonGet->FireClick();
    world.Step(2);
    EXPECT_FALSE(manager->IsOpen<game::WinFlyReward>());
    // The balance left by the last round, 2099. If the window had kept its earlier amount of 1999,
    // the click would have brought it to 4098.
    EXPECT_EQ(Money(), 100 + 1999);
}

}  // namespace
