// The level-pass red packets: the level red packet's texts, animations and local credit, and the
// first big red packet's amount, claim and failure, with the guide step that opens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/GuideMediator.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/redbag/WinAppleRed.h"
#include "rewards/redbag/WinBabyReward.h"
#include "rewards/reward/WinFlyReward.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/rig/RigUtil.h"
#include "shell/ui/rig/UIRigContainer.h"
#include "tests/game/rewards/redbag/RedBagSupport.h"
#include "views/A_Common/vw_effectContainer.h"
#include "views/RedBag/vw_AppleRedComp.h"
#include "views/RedBag/vw_WinAppleRed.h"
#include "views/RedBag/vw_WinBabyReward.h"
#include "views/RedBag/vw_WinBabyRewardContent.h"

namespace {

using game::GameMgr;
using game::GuideMediator;
using game::WinAppleRed;
using game::WinAppleRedData;
using game::WinBabyReward;
using game::WinBabyRewardData;

// Covers two packets that pay in different ways. The level packet adds its own amounts to the
// local balances when closed by its button, without a claim request, while the first big packet
// sends a claim of kind 41 and credits what the reply grants. Both meet in the guide: closing the
// level packet enters the current step again, and at step 0 that requests the big packet's offer.
// Tests move the guide by setting Step directly, then answer requests by hand and step the world
// so that windows can open and close.
class LevelPassRed : public redbagtest::RedBagFixture {
protected:
    LevelPassRed() {
        auto remote = GameMgr::Instance()->RemoteData();
        remote->SetMoney(100);
        remote->SetWxCoin(10);
    }
    game::ui::vw_AppleRedComp* Apple() {
        auto* view = manager->GetUI<WinAppleRed>()->Component<game::ui::vw_WinAppleRed>();
        return view ? view->content : nullptr;
    }
    game::ui::vw_WinBabyRewardContent* Baby() {
        auto* view = manager->GetUI<WinBabyReward>()->Component<game::ui::vw_WinBabyReward>();
        return view ? view->content : nullptr;
    }
    // Goes through Apple() without a null check, so call it only once the packet is known to be
    // open.
    game::UIRigContainer* Packet() {
        return game::RigUtil::GetUIRigContainer(Apple()->entityEffect->effectContent);
    }
    int Money() { return GameMgr::Instance()->RemoteData()->Money(); }
    int Diamonds() { return GameMgr::Instance()->RemoteData()->WxCoin(); }
};

TEST_F(LevelPassRed, TheLevelPacketShowsYuanOrDiamondsAndPlaysTheLargerOnesAnimation) {
    struct Case {
        int state, redCoin, wxCoin;
        const char* text;
        const char* first;
        const char* then;
    };
    // The state only picks the title page; the larger amount picks the text and the animation
    // pair. With 30 cents against 20 diamonds the text is "0.30", with 50 against 50 it is "50".
    const std::vector<Case> cases = {
        {0, 150, 0, "1.50", "appear", "idle"},
        {0, 0, 200, "200", "appear2", "idle2"},  // diamonds are counted, not divided like money
        {0, 50, 50, "50", "appear2", "idle2"},   // equal amounts take the diamonds' pair
        {1, 30, 20, "0.30", "appear", "idle"},
        {1, 7, 0, "0.07", "appear", "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.redCoin) + " cents, " + std::to_string(c.wxCoin) + " diamonds");
        // Balances are not reset between cases, so each one measures from where the last left off:
        // the first turns 100 into 250, and the second starts there.
        const int money = Money(), diamonds = Diamonds();
        manager->Show<WinAppleRed>(
            std::make_shared<WinAppleRedData>(WinAppleRedData{c.state, c.redCoin, c.wxCoin}));
        ASSERT_NE(OpenWindow<WinAppleRed>(), nullptr);
        EXPECT_EQ(Apple()->titlestate->selectedIndex(), c.state);
        EXPECT_EQ(Apple()->TextMoney->text(), c.text);
        ASSERT_NE(Packet(), nullptr);
        EXPECT_EQ(Packet()->GetAnimationName(), c.first);
        world.RunFor(1.0);
        EXPECT_EQ(Packet()->GetAnimationName(), c.then);

        // The claim credits locally, with the flight; the server granted it already.
        const int pages = net->Count("mainCashDrawPage");
        Apple()->btn_close->FireClick();
        world.Step(4);
        EXPECT_FALSE(manager->IsOpen<WinAppleRed>());
        // Both amounts are credited although the packet shows just one: the case showing "0.30"
        // also adds its 20 diamonds.
        EXPECT_EQ(Money(), money + c.redCoin);
        EXPECT_EQ(Diamonds(), diamonds + c.wxCoin);
        EXPECT_TRUE(manager->IsOpen<game::WinFlyReward>());
        EXPECT_EQ(net->Count("mainCashDrawPage"), pages + 1);
        EXPECT_EQ(net->Count("getFreeReward"), 0);
        manager->CloseAll();
        world.Step(4);
    }
}

TEST_F(LevelPassRed, ClosingTheLevelPacketReentersTheGuide) {
    // Step 3 lies past the last step, so the close has nothing to start. The same close at step 0
    // below shows that the step alone makes the difference.
    GuideMediator::Instance()->Data()->Step = 3;
    manager->Show<WinAppleRed>(std::make_shared<WinAppleRedData>(WinAppleRedData{0, 10, 0}));
    ASSERT_NE(OpenWindow<WinAppleRed>(), nullptr);
    manager->Close<WinAppleRed>();
    world.Step(4);
    EXPECT_FALSE(GuideMediator::Instance()->IsGuide) << "past the guide's steps the call does nothing";
    // At step 0 the close starts the first big red packet.
    GuideMediator::Instance()->Data()->Step = 0;
    manager->Show<WinAppleRed>(std::make_shared<WinAppleRedData>(WinAppleRedData{0, 10, 0}));
    ASSERT_NE(OpenWindow<WinAppleRed>(), nullptr);
    manager->Close<WinAppleRed>();
    world.Step(4);
    EXPECT_EQ(net->Count("redbag/babyReward1"), 1);
    EXPECT_TRUE(GuideMediator::Instance()->IsGuide);
}

TEST_F(LevelPassRed, TheFirstBigPacketShowsWhatItPaysWithItsCents) {
    struct Case {
        int freeValue;
        const char* text;
    };
    // Cents are turned into yuan with trailing zeros dropped, unlike the level packet's fixed two
    // decimals: 250 gives 2.5, 300 gives 3 and 5 gives 0.05.
    for (const Case& c :
         std::vector<Case>{{250, "2.5元"}, {199, "1.99元"}, {300, "3元"}, {5, "0.05元"}, {0, "0元"}}) {
        SCOPED_TRACE(c.freeValue);
        auto data = std::make_shared<WinBabyRewardData>();
        data->freeValue = c.freeValue;
        manager->Show<WinBabyReward>(data);
        ASSERT_NE(OpenWindow<WinBabyReward>(), nullptr);
        EXPECT_EQ(Baby()->t_number1->text(), c.text);
        manager->CloseAll();
        world.Step(4);
    }
}

TEST_F(LevelPassRed, TheFirstBigPacketsClaimCreditsTheServersAmountAndTellsTheOpenerAfterTheFlight) {
    struct Case {
        const char* name;
        int status;
        const char* reply;
        int credited;
        std::vector<int> heardAtOnce;  // what the opener hears before the flight ends
        std::vector<int> heardAfter;
    };
    // The packet offers 250 each time, yet "paid nothing" credits 0, so the credit follows
    // currentUMoney in the reply and not the offer. With nothing to fly the opener hears 0 at
    // once; a paid claim makes it wait for the flight. Refusal and timeout both report
    // kClaimFailed, which lets the opener tell a failure from a claim that paid nothing.
    const std::vector<Case> cases = {
        {"paid", 200, R"({"error":0,"uMoney":350,"currentUMoney":250,"currentWXCoin":0})", 250, {}, {0}},
        {"paid nothing", 200, R"({"error":0,"uMoney":100,"currentUMoney":0,"currentWXCoin":0})", 0, {0}, {0}},
        {"refused", 200, R"({"error":1})", 0, {WinBabyReward::kClaimFailed}, {WinBabyReward::kClaimFailed}},
        {"timed out", 417, "", 0, {WinBabyReward::kClaimFailed}, {WinBabyReward::kClaimFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMgr::Instance()->RemoteData()->SetMoney(100);
        std::vector<int> heard;
        auto data = std::make_shared<WinBabyRewardData>();
        data->freeValue = 250;
        data->Callback = [&heard](int result) { heard.push_back(result); };
        manager->Show<WinBabyReward>(data);
        ASSERT_NE(OpenWindow<WinBabyReward>(), nullptr);
        Baby()->ButtonGet->FireClick();
        world.Step(2);
        EXPECT_FALSE(manager->GetUI<WinBabyReward>()->View()->touchable()) << "locked while the claim is out";
        ASSERT_EQ(net->Count("getFreeReward"), 1);
        // The whole body is compared, so the claim may carry the kind and nothing else; the amount
        // is not sent.
        EXPECT_EQ(net->sent.back().body, lang::json::Parse(R"({"type":41})").value());
        net->Answer("getFreeReward", c.status, c.reply);
        world.Step(4);
        EXPECT_FALSE(manager->IsOpen<WinBabyReward>());
        EXPECT_EQ(Money(), 100 + c.credited);
        // Read before the clock runs on: for the paid case the money is already 350 while the list
        // is still empty.
        EXPECT_EQ(heard, c.heardAtOnce);
        world.RunFor(5.0);  // the flight lands and closes
        EXPECT_EQ(heard, c.heardAfter);
        manager->CloseAll();
        world.Step(4);
        // Without this the next case would find two getFreeReward requests where one is expected.
        net->sent.clear();
    }
}

TEST_F(LevelPassRed, AFailedFirstPacketLeavesTheStepOpenForItsNextEntry) {
    GuideMediator::Instance()->Data()->Step = 0;
    GuideMediator::Instance()->CheckGuide();
    world.Step(2);
    // IsGuide turns true as soon as the step is entered, before the offer has been answered or a
    // window has opened.
    EXPECT_TRUE(GuideMediator::Instance()->IsGuide);
    // The offer fails: the packet still opens, at 0元.
    net->Answer("redbag/babyReward1", 417, "");
    ASSERT_NE(OpenWindow<WinBabyReward>(), nullptr);
    EXPECT_EQ(Baby()->t_number1->text(), "0元");
    // Entering the step again while it waits asks nothing more.
    GuideMediator::Instance()->CheckGuide();
    world.Step(2);
    EXPECT_EQ(net->Count("redbag/babyReward1"), 1);

    // The claim fails: nothing is paid and the step stays where it is.
    Baby()->ButtonGet->FireClick();
    world.Step(2);
    net->Answer("getFreeReward", 200, R"({"error":5})");
    world.Step(4);
    EXPECT_FALSE(manager->IsOpen<WinBabyReward>());
    // Step and IsGuide together say that the guide is still on this step, which is what lets the
    // next CheckGuide start it over.
    EXPECT_EQ(GuideMediator::Instance()->Data()->Step, 0);
    EXPECT_TRUE(GuideMediator::Instance()->IsGuide);
    // The full list is compared, so the failed offer earlier must have raised no toast of its own;
    // only the failed claim did.
    EXPECT_EQ(toasts, std::vector<std::string>{"领取失败,请稍后再试"});

    // Its next entry asks for the packet afresh, and a good claim ends the step.
    GuideMediator::Instance()->CheckGuide();
    world.Step(2);
    // Requests are not cleared in this test, so the count is cumulative: one from the first entry,
    // one from this one.
    EXPECT_EQ(net->Count("redbag/babyReward1"), 2);
    net->Answer("redbag/babyReward1", 200, R"({"error":0,"needVideo":0,"freeValue":250,"showHigest":0})");
    ASSERT_NE(OpenWindow<WinBabyReward>(), nullptr);
    EXPECT_EQ(Baby()->t_number1->text(), "2.5元");
    Baby()->ButtonGet->FireClick();
    world.Step(2);
    // The claim succeeds but pays 0, so there is no flight to wait for and four steps are enough
    // for the guide to move on. The step ends on a successful claim, whatever it pays.
    net->Answer("getFreeReward", 200, R"({"error":0,"uMoney":350,"currentUMoney":0,"currentWXCoin":0})");
    world.Step(4);
    EXPECT_EQ(GuideMediator::Instance()->Data()->Step, 1);
}

}  // namespace
