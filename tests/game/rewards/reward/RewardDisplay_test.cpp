// Crediting a reward (GameMgr::AddCoin) and the coin flight that shows it.
#include <gtest/gtest.h>

#include "platform/gui/GTextField.h"
#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GLoader.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/A_Common/vw_flyRedCoin.h"

namespace {

using game::AddRewardData;
using game::GameMgr;
using game::ShowFlyRewardData;
using game::WinFlyReward;

// One call of AddCoin with the state expected right after it. When flies is set, the callback
// waits for the flight, so callbacksAtOnce is 0 in those cases.
struct CreditCase {
    const char* name;
    int redCoin;
    int wxCoin;
    bool showGetRewardWindow;
    bool onlyFly;
    int money;  // balances afterwards, from 100 cents and 10 diamonds
    int diamonds;
    int cashRequests;     // "mainCashDrawPage" sent
    int callbacksAtOnce;  // before any window has run
    bool flies;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CreditCase. Failures then name the case instead of dumping its bytes.
void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already exists; TestWithParam would
// bring in a base class of its own.
class Credit : public lobbytest::LobbyUiFixture, public testing::WithParamInterface<CreditCase> {};

// The balances, the request and any immediate callback are checked before the world runs, so they
// have to come from AddCoin itself and not from a window. The flight is looked at afterwards.
TEST_P(Credit, CreditsPositiveAmountsRefreshesTheCashPageAndShowsOrCallsBack) {
    const CreditCase& c = GetParam();
    GameMgr* mgr = GameMgr::Instance();
    auto remote = mgr->RemoteData();
    remote->SetMoney(100);
    remote->SetWxCoin(10);
    int callbacks = 0;
    AddRewardData reward;
    reward.RedCoin = c.redCoin;
    reward.WxCoin = c.wxCoin;
    reward.ShowGetRewardWindow = c.showGetRewardWindow;
    reward.OnlyFly = c.onlyFly;
    reward.Callback = [&callbacks] { ++callbacks; };
    mgr->AddCoin(reward);

    EXPECT_EQ(remote->Money(), c.money);
    EXPECT_EQ(remote->WxCoin(), c.diamonds);
    EXPECT_EQ(net->Count("mainCashDrawPage"), c.cashRequests);
    EXPECT_EQ(callbacks, c.callbacksAtOnce);
    // Long enough for the flight to open, and well short of the 1.33 s at which its icons land.
    world.RunFor(0.2);
    EXPECT_EQ(manager->IsOpen<WinFlyReward>(), c.flies);
    if (c.flies) {
        world.RunFor(3.0);
        EXPECT_FALSE(manager->IsOpen<WinFlyReward>());
        // A flying case had no callback at first, so a total of one proves that the flight ran it,
        // and ran it once.
        EXPECT_EQ(callbacks, 1);
    }
}

// In BothFly, 100 + 150 gives 250 cents and 10 + 20 gives 30 diamonds, with one cash page request
// for both. Amounts of -50 and -3 change nothing, send no request and call back at once, just like
// zero. When both display flags are set, the flight is shown. A credit of diamonds alone still
// asks for the cash page.
INSTANTIATE_TEST_SUITE_P(
    Cases, Credit,
    testing::Values(CreditCase{"DiamondsToTheRewardWindow", 0, 5, true, false, 100, 15, 1, 0, false},
                    CreditCase{"NothingToFlyCallsBackAtOnce", 0, 0, false, true, 100, 10, 0, 1, false},
                    CreditCase{"NoDisplayFlagCallsBackAtOnce", 150, 0, false, false, 250, 10, 1, 1, false},
                    CreditCase{"NegativeAmountsAreNotSubtracted", -50, -3, false, true, 100, 10, 0, 1, false},
                    CreditCase{"BothFly", 150, 20, false, true, 250, 30, 1, 0, true},
                    CreditCase{"FlightWinsOverTheRewardWindow", 0, 7, true, true, 100, 17, 1, 0, true}));

class Flight : public lobbytest::LobbyUiFixture {
protected:
    // Null until the window has been created. A closed window keeps its view, which is why tests
    // can still read the final texts after the flight has ended.
    game::ui::vw_flyRedCoin* View() {
        auto* window = manager->GetUI<WinFlyReward>();
        return window ? window->Component<game::ui::vw_flyRedCoin>() : nullptr;
    }
    // Amounts are in cents and diamonds, and each target is the balance after the credit; the
    // display starts from target minus added. The callback holds a reference to the caller's
    // counter, so the counter has to outlive the flight.
    std::shared_ptr<ShowFlyRewardData> Fly(float addMoney, float targetMoney, float addGold, float targetGold,
                                           int& callbacks) {
        auto data = std::make_shared<ShowFlyRewardData>();
        data->AddMoney = addMoney;
        data->TargetMoney = targetMoney;
        data->AddWXCoin = addGold;
        data->TargetWXCoin = targetGold;
        data->Callback = [&callbacks] { ++callbacks; };
        return data;
    }
};

TEST_F(Flight, WithoutItsDataTheFlightClosesAtOnceAndCallsNothing) {
    manager->Show<WinFlyReward>(std::any(), -1, fw::UILayer::Top);
    world.RunFor(0.5);
    // Since a window that never opened would also count as not open, this first shows that it was
    // created and then closed itself.
    ASSERT_NE(manager->GetUI<WinFlyReward>(), nullptr);
    EXPECT_FALSE(manager->IsOpen<WinFlyReward>());
}

// Zero money and -2 diamonds both count as nothing to fly. Unlike the case without data, there is
// a callback here, and it still has to run.
TEST_F(Flight, NothingToFlyClosesAtOnceAndCallsBack) {
    int callbacks = 0;
    manager->Show<WinFlyReward>(Fly(0, 100, -2, 10, callbacks), -1, fw::UILayer::Top);
    world.RunFor(0.5);
    ASSERT_NE(manager->GetUI<WinFlyReward>(), nullptr);
    EXPECT_FALSE(manager->IsOpen<WinFlyReward>());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Flight, MoneyFliesToTheCashWidgetThenCountsUpAndTheCloseRunsTheCallback) {
    GameMgr::Instance()->RemoteData()->SetWxCoin(12);
    int callbacks = 0;
    manager->Show<WinFlyReward>(Fly(150, 250, 0, 0, callbacks), -1, fw::UILayer::Top);
    auto* window = OpenWindow<WinFlyReward>();
    ASSERT_NE(window, nullptr);
    auto* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window->Layer(), fw::UILayer::Top);
    // The target of 250 less the 150 added leaves 100 cents, shown as 1 yuan.
    EXPECT_EQ(view->mainCashComp->TextCoin->text(), "1元");  // the balance before the credit
    EXPECT_EQ(view->CompWechat->Count->text(), "12");        // no diamonds fly: the balance as it is
    EXPECT_EQ(window->TargetPos(WinFlyReward::Money), gui::Vector2(20, 60));
    EXPECT_EQ(window->TargetPos(WinFlyReward::Gold), gui::Vector2(331, 103));
    // Ten icons on their way, none for diamonds.
    EXPECT_EQ(view->numChildren(), 3 + WinFlyReward::kIconCount);

    // Just before the icons land at 1.33 s, so the window has to be open still and the callback
    // not yet run.
    world.RunFor(1.2);
    EXPECT_TRUE(manager->IsOpen<WinFlyReward>());
    EXPECT_EQ(callbacks, 0);
    world.RunFor(1.0);  // the flight ends at 1.33 s, the count-up 0.5 s later
    EXPECT_FALSE(manager->IsOpen<WinFlyReward>());
    EXPECT_EQ(view->mainCashComp->TextCoin->text(), "2.5元");
    EXPECT_EQ(callbacks, 1);
}

// Showing the window again during a flight queues the new data instead of replacing the old. The
// first flight has to finish and run its own callback before the second one opens.
TEST_F(Flight, ACreditWhileTheFlightIsOpenFliesAfterItAndEachCallbackRuns) {
    int first = 0, second = 0;
    manager->Show<WinFlyReward>(Fly(0, 0, 5, 5, first), -1, fw::UILayer::Top);
    ASSERT_NE(OpenWindow<WinFlyReward>(), nullptr);
    world.RunFor(0.5);
    manager->Show<WinFlyReward>(Fly(0, 0, 9, 14, second), -1, fw::UILayer::Top);
    world.Step(2);
    EXPECT_EQ(manager->GetUI<WinFlyReward>()->Waiting(), 1u);
    world.RunFor(1.6);  // the first flight ends and closes
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(View()->CompWechat->Count->text(), "5");
    ASSERT_TRUE(world.RunUntil([this] { return manager->IsOpen<WinFlyReward>(); }, 1.0));
    // 14 less the 9 added is 5, which is also where the first flight ended.
    EXPECT_EQ(View()->CompWechat->Count->text(), "5") << "the second flight starts from its own balance";
    world.RunFor(2.5);
    EXPECT_FALSE(manager->IsOpen<WinFlyReward>());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(View()->CompWechat->Count->text(), "14");
    // The icons went back to the pool and come out again for the next flight.
    const int children = View()->numChildren();
    manager->Show<WinFlyReward>(Fly(0, 0, 1, 1, first), -1, fw::UILayer::Top);
    ASSERT_NE(OpenWindow<WinFlyReward>(), nullptr);
    // The icons are in the air again, yet the view has no more children than before. New icons
    // instead of pooled ones would have raised the number.
    EXPECT_EQ(View()->numChildren(), children);
}

// Both amounts are in cents. The text before is target less add, so 100 added to reach 250 counts
// from 1.5 to 2.5 yuan.
struct CountUpCase {
    float add;
    float target;
    const char* before;
    const char* after;
};

TEST_F(Flight, MoneyCountsUpInYuanWithoutTrailingZeros) {
    for (const CountUpCase& c : {CountUpCase{150, 150, "0元", "1.5元"}, CountUpCase{1, 1, "0元", "0.01元"},
                                 CountUpCase{100, 250, "1.5元", "2.5元"}}) {
        int callbacks = 0;
        manager->Show<WinFlyReward>(Fly(c.add, c.target, 0, 0, callbacks), -1, fw::UILayer::Top);
        ASSERT_NE(OpenWindow<WinFlyReward>(), nullptr);
        EXPECT_EQ(View()->mainCashComp->TextCoin->text(), c.before);
        // Flight and count-up take about 1.83 s together. The window has to be closed before the
        // next case, or that case's data would wait in the queue.
        world.RunFor(2.5);
        EXPECT_EQ(View()->mainCashComp->TextCoin->text(), c.after);
        EXPECT_EQ(callbacks, 1);
    }
}

// Only the https address reaches the loader; the http and file addresses leave it empty, although
// the head still switches to its bound state.
TEST_F(Flight, TheHeadIconLoadsOnlyASecureAvatarAddress) {
    GameMgr::Instance()->RemoteData()->IsBind = true;
    for (const auto& [url, loaded] : std::vector<std::pair<std::string, std::string>>{
             {"http://example.invalid/a.png", ""},
             {"file:///etc/passwd", ""},
             {"https://example.invalid/b.png", "https://example.invalid/b.png"}}) {
        // The address is a static setting that outlasts each pass, so it is set anew before the
        // window opens.
        game::HttpNetSetting::IconUrl = url;
        int callbacks = 0;
        manager->Show<WinFlyReward>(Fly(0, 0, 1, 1, callbacks), -1, fw::UILayer::Top);
        ASSERT_NE(OpenWindow<WinFlyReward>(), nullptr);
        EXPECT_EQ(View()->ButtonHead->isBind->selectedIndex(), 1);
        EXPECT_EQ(View()->ButtonHead->headComp->loader_icon->url(), loaded) << url;
        world.RunFor(2.5);
    }
}

}  // namespace
