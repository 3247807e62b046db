// The reward-received window: its amounts, the claim that hands them to the coin flight, and rewards
// that arrive while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Controller.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GTextField.h"
#include "rewards/reward/RewardData.h"
#include "rewards/reward/WinFlyReward.h"
#include "rewards/reward/WinGetReward.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/ui/windows/RecordArg.h"
#include "tests/game/shell/LobbyTestSupport.h"
#include "views/RedBag/vw_RedIconComp.h"
#include "views/RedBag/vw_WinGetReward.h"
#include "views/RedBag/vw_WinGetRewardContent.h"
#include "views/RedBag/vw_WxIconComp.h"

namespace {

using game::ShowGetRewardData;
using game::WinFlyReward;
using game::WinGetReward;

class GetReward : public lobbytest::LobbyUiFixture {
protected:
    // Money is in cents. The type selects the layout through the content's state controller, and
    // the callback counts into the caller's variable, which therefore has to outlive the reward.
    std::shared_ptr<ShowGetRewardData> Reward(int money, int diamonds, int& callbacks, int type = 0) {
        auto data = std::make_shared<ShowGetRewardData>();
        data->AddMoney = money;
        data->AddWXCoin = diamonds;
        data->WinGetRewardType = type;
        data->Callback = [&callbacks] { ++callbacks; };
        return data;
    }
    // Gives null at whichever step is missing: the window, its view or the content.
    game::ui::vw_WinGetRewardContent* Content() {
        auto* window = manager->GetUI<WinGetReward>();
        auto* view = window ? window->Component<game::ui::vw_WinGetReward>() : nullptr;
        return view ? view->content : nullptr;
    }
};

// Only money is divided by 100: 150 cents read 1.5, while 50 diamonds stay 50. With both
// currencies present, the icons take separate places at 389 and 52.
TEST_F(GetReward, ShowsMoneyInYuanAndDiamondsAsDiamondsSideBySide) {
    int callbacks = 0;
    manager->Show<WinGetReward>(Reward(150, 50, callbacks, 1));
    ASSERT_NE(OpenWindow<WinGetReward>(), nullptr);
    auto* content = Content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->state->selectedIndex(), 1);
    EXPECT_EQ(content->t_number1->text(), "1.5");
    EXPECT_EQ(content->redIcon->t_number2->text(), "1.5元");
    EXPECT_EQ(content->wxIcon->t_number2->text(), "50");
    EXPECT_EQ(content->redIcon->x(), 389);
    EXPECT_EQ(content->wxIcon->x(), 52);
    EXPECT_TRUE(content->redIcon->visible());
    EXPECT_TRUE(content->wxIcon->visible());
    EXPECT_TRUE(world.log.Contains(R"(Report Event : core_events_cy, Value : {"title_cy":"红包获得弹窗"})"));

    // One currency sits in its own place, the other is hidden.
    auto* window = manager->GetUI<WinGetReward>();
    // Calling the layout directly on the open window avoids a second reward. With no money, the
    // diamonds move from 52 to 234.
    window->UpdateUI(0, 7);
    EXPECT_FALSE(content->redIcon->visible());
    EXPECT_EQ(content->wxIcon->x(), 234);
    EXPECT_EQ(content->wxIcon->t_number2->text(), "7");
}

// The balances already include the reward when the window opens, so the claim passes them on as
// targets unchanged: 60 diamonds, not 60 + 50. The callback travels on to the flight.
TEST_F(GetReward, TheClaimFliesTheAmountsToTheBalancesAndTheFlightRunsTheCallback) {
    auto remote = game::GameMgr::Instance()->RemoteData();
    remote->SetMoney(300);
    remote->SetWxCoin(60);
    int callbacks = 0;
    manager->Show<WinGetReward>(Reward(0, 50, callbacks));
    ASSERT_NE(OpenWindow<WinGetReward>(), nullptr);
    // Drops what the opening logged, so that the reports collected below come from the click
    // alone.
    world.log.Clear();
    Content()->btn_Get2->FireClick();
    // No step runs between the click and this check, so the window has to close within the click
    // itself.
    EXPECT_FALSE(manager->IsOpen<WinGetReward>());
    auto* flight = OpenWindow<WinFlyReward>();
    ASSERT_NE(flight, nullptr);
    auto fly = game::RecordArg<game::ShowFlyRewardData>(flight->Data());
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->AddWXCoin, 50);
    EXPECT_EQ(fly->TargetWXCoin, 60);
    EXPECT_EQ(fly->TargetMoney, 300);
    ASSERT_TRUE(fly->GoldStartGlobalPos.has_value());
    EXPECT_EQ(*fly->GoldStartGlobalPos, gui::Vector2(360, 640)) << "diamonds alone start at the centre";
    // The close is reported before the claim.
    std::vector<std::string> reports;
    // Keeps only button events; window openings are reported under title_cy and would upset the
    // count and the order.
    for (const auto& line : world.log.Lines())
        if (line.text.starts_with("Report Event : ") && line.text.find("button_cy") != std::string::npos)
            reports.push_back(line.text);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("红包获得弹窗-关闭"), std::string::npos);
    EXPECT_NE(reports[1].find("红包获得弹窗-开心收下"), std::string::npos);
    // Claiming alone does not run the callback; it has to wait until the flight is over.
    EXPECT_EQ(callbacks, 0);
    world.RunFor(3.0);
    EXPECT_EQ(callbacks, 1);
}

// The second reward waits behind the first, so the window still shows 10 cents as 0.1. Once that
// is claimed, the window opens again with 0.2, and the two callbacks stay separate.
TEST_F(GetReward, ARewardWhileTheWindowIsOpenShowsInTurnAndKeepsItsCallback) {
    int first = 0, second = 0;
    manager->Show<WinGetReward>(Reward(10, 0, first));
    ASSERT_NE(OpenWindow<WinGetReward>(), nullptr);
    manager->Show<WinGetReward>(Reward(20, 0, second));
    world.Step(3);
    EXPECT_EQ(Content()->t_number1->text(), "0.1");
    Content()->btn_Get1->FireClick();
    ASSERT_TRUE(world.RunUntil([this] { return manager->IsOpen<WinGetReward>(); }, 1.0));
    EXPECT_EQ(Content()->t_number1->text(), "0.2");
    // Leaving by the close button must not lose the callback either. Six seconds are enough even
    // for two flights of about 1.83 s one after the other.
    Content()->ButtonClose->FireClick();
    world.RunFor(6.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
