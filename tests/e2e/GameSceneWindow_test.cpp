// The in-game window in the running game: its top bar, the target display and the avatar, which
// opens the settings window for a bound player.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/ui/IUIManager.h"
#include "gameplay/GameMediator.h"
#include "gameplay/GameScene.h"
#include "gameplay/board/BoardRecords.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"
#include "platform/gui/Stage.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/HttpNetSetting.h"
#include "shell/ui/BasePaneManager.h"
#include "shell/ui/windows/WinSetting.h"
#include "tests/support/GameBoot.h"
#include "tools/player/Sight.h"
#include "views/A_Common/vw_MainCashRedComp.h"
#include "views/A_Common/vw_MainHeadIcon.h"
#include "views/A_Common/vw_comEmptyContainer.h"
#include "views/A_Common/vw_comheadIcon.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/GameScene/vw_TargetItemComponent.h"

namespace {

using game::GameScene;

// Boots the game to an initialised lobby and drives the in-game window through its scene object,
// reading the results from the view's fields. SetUp fills the two pointers that the tests share,
// and a fatal failure there keeps the test body from running on null ones. Account changes go
// through the remote data and need a short run of game time before the view is read, while calls
// made on the scene are checked at once.
class GameSceneWindow : public testing::Test {
protected:
    testsupport::World world;
    // Built from world, so it must stay declared after it; members are destroyed in reverse order,
    // which ends the game first.
    testsupport::GameBoot game{world};
    // Borrowed from the pane manager, as is the view below; the fixture never deletes them.
    GameScene* scene = nullptr;
    game::ui::vw_GameScene* view = nullptr;

    void SetUp() override {
        ASSERT_TRUE(game.RunToLobby(30));
        ASSERT_TRUE(game.RunUntil([] { return game::GameMediator::Instance()->Initialized(); }, 10));
        game.RunFor(2);  // the start-up replies (the cash page sets the balances) are in
        auto* panes = dynamic_cast<game::BasePaneManager*>(fw::App::Module<fw::IUIManager>());
        ASSERT_NE(panes, nullptr);
        scene = panes->GetUI<GameScene>();
        ASSERT_NE(scene, nullptr);
        view = scene->GetView();
        ASSERT_NE(view, nullptr);
    }

};

TEST_F(GameSceneWindow, TheTopBarShowsTheAccount) {
    EXPECT_EQ(view->TextLevel->text(), "第1关");
    struct Case {
        int cents;
        const char* text;
    };
    // Cents become yuan, with the decimals dropped for a whole amount: 1234 gives 12.34, 1200
    // gives 12, and 5 keeps its leading zeros as 0.05.
    for (const Case& c : std::vector<Case>{{1234, "12.34元"}, {1200, "12元"}, {5, "0.05元"}, {0, "0元"}}) {
        game::GameMgr::Instance()->RemoteData()->SetMoney(c.cents);
        game.RunFor(0.1);  // the money event reaches the window in the event module's turn
        EXPECT_EQ(view->CompCashRed->TextCoin->text(), c.text) << c.cents;
    }
    // The level text follows the account, not the window's argument.
    game::GameMgr::Instance()->RemoteData()->SetLevel(7);
    game.RunFor(0.1);
    EXPECT_EQ(view->TextLevel->text(), "第7关");
}

TEST_F(GameSceneWindow, TargetsSitCentredEightyEightApartAndCountDown) {
    // The x of a lone item: half of the 88 spacing left of the group's middle. In a group 600 wide
    // that is 256, and two items then sit at 212 and 300.
    const float centre = view->TargetGroup->width() / 2 - 44;
    struct Case {
        std::vector<int> types;
        std::vector<float> offsets;  // from the centre, per item
    };
    for (const Case& c : std::vector<Case>{{{5}, {0}}, {{5, 6}, {-44, 44}}, {{5, 6, 7}, {0, 88, -88}},
                                           {{5, 6, 7, 8}, {-44, 44, -88, 88}}}) {
        game::TargetGroupData data;
        for (int type : c.types) {
            data.AddType(type);
            // A count of 2 is shown as 6 on the label checked below, three for each one counted.
            data.AddCount(2);
        }
        scene->CreateTargetGroup(std::make_shared<game::TargetGroupData>(data));
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            auto* item = view->TargetGroup->GetChildAt(static_cast<int>(i))->As<game::ui::vw_TargetItemComponent>();
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->visible());
            EXPECT_FLOAT_EQ(item->x(), centre + c.offsets[i]) << c.types.size() << " kinds, item " << i;
            EXPECT_EQ(item->Count->text(), "6");
            EXPECT_EQ(item->Icon->url(), "ui://GameScene/UI_1_icon_" + std::to_string(c.types[i]));
        }
        // Children beyond the current kinds stay in the group but must be hidden, so numChildren
        // is no measure of how many targets there are.
        for (int i = static_cast<int>(c.types.size()); i < view->TargetGroup->numChildren(); ++i)
            EXPECT_FALSE(view->TargetGroup->GetChildAt(i)->visible());
    }
    auto* first = view->TargetGroup->GetChildAt(0)->As<game::ui::vw_TargetItemComponent>();
    // The countdown works from the label's text: set to 1 here, one update brings it to 0, where
    // the 6 from the last case would have left 5.
    first->Count->SetText("1");
    scene->UpdateTargetGroup(0);
    EXPECT_EQ(first->Count->text(), "0");
    EXPECT_EQ(first->state->selectedIndex(), 1);
    // Indexes outside the targets, below zero or past the end, must be ignored and leave the first
    // label as it was.
    scene->UpdateTargetGroup(-1);
    scene->UpdateTargetGroup(99);
    EXPECT_EQ(first->Count->text(), "0");
}

TEST_F(GameSceneWindow, TheAvatarTakesOnlySecureAddresses) {
    auto* loader = view->ButtonHead->headComp->loader_icon;
    game::GameMgr::Instance()->RemoteData()->IsBind = true;
    game::HttpNetSetting::IconUrl = "http://example.com/a.png";
    scene->UpdateHeadComp();
    EXPECT_EQ(view->ButtonHead->isBind->selectedIndex(), 1);
    // A plain http address is not handed to the loader, yet the bound page is still selected: the
    // two are decided separately.
    EXPECT_EQ(loader->url(), "");
    game::HttpNetSetting::IconUrl = "https://example.com/a.png";
    scene->UpdateHeadComp();
    EXPECT_EQ(loader->url(), "https://example.com/a.png");
    game::GameMgr::Instance()->RemoteData()->IsBind = false;
    scene->UpdateHeadComp();
    EXPECT_EQ(view->ButtonHead->isBind->selectedIndex(), 0);
}

// The avatar opens the settings window for a player bound to WeChat, and a waiting player closes it.
TEST_F(GameSceneWindow, TheAvatarOpensTheSettingsWindowOnlyForABoundPlayer) {
    auto* panes = dynamic_cast<game::BasePaneManager*>(fw::App::Module<fw::IUIManager>());
    game::GameMgr::Instance()->RemoteData()->IsBind = false;
    view->ButtonHead->onClick().Call();
    // There is no event to wait for when nothing should open, so the test gives the window half a
    // second to appear before it checks.
    game.RunFor(0.5);
    EXPECT_FALSE(panes->IsOpen<game::WinSetting>());

    game::GameMgr::Instance()->RemoteData()->IsBind = true;
    view->ButtonHead->onClick().Call();
    ASSERT_TRUE(game.RunUntil([&] { return panes->IsOpen<game::WinSetting>(); }, 2));
    EXPECT_EQ(panes->GetUI<game::WinSetting>()->Layer(), fw::UILayer::Normal);
    const player::Sight sight = player::Look();
    // Points into sight.waiting, so the snapshot must outlive it. The snapshot is taken after the
    // window has opened, or its button would not be listed.
    const auto close = std::find_if(sight.waiting.begin(), sight.waiting.end(),
                                    [](const player::SeenButton& b) { return b.window == "Setting"; });
    ASSERT_NE(close, sight.waiting.end());
    // A tap at stage coordinates, unlike the raised click above, so the button has to be reachable
    // where it is drawn.
    gui::Stage::Tap(close->at.x, close->at.y);
    game.RunFor(0.2);
    EXPECT_FALSE(panes->IsOpen<game::WinSetting>());
}

}  // namespace
