#include "tools/player/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/App.h"
#include "framework/data/IDataManager.h"
#include "platform/engine/Time.h"
#include "platform/gui/Controller.h"
#include "platform/gui/GRoot.h"
#include "platform/gui/Stage.h"
#include "shell/data/GameRemoteData.h"
#include "shell/game/GameMgr.h"
#include "shell/net/MessageType.h"
#include "shell/net/ReplyRecords.h"
#include "tests/game/views/GameSceneWorld.h"
#include "tests/support/GameBoot.h"
#include "tools/player/RunSummary.h"
#include "tools/player/Sight.h"
#include "views/GameScene/vw_GameGuide.h"
#include "views/GameScene/vw_GameSceneProp.h"

namespace {

using game::ui::vw_GameGuide;
using game::ui::vw_ItemIcon;
using player::Action;

using viewstest::TileIcon;
using Screen = viewstest::GameSceneWorld;

// A nearly full bar without a triple in reach: a prop in hand, the move-out first.
TEST(ScriptedPlayer, UsesAPropInHandWhenTheBarFillsWithoutATriple) {
    struct Case {
        const char* name;
        std::vector<int> bar;
        int move, clear;  // the buttons' state: 1 holds the prop
        const char* expected;  // a button, or nullptr for a tile
    };
    const std::vector<Case> cases = {
        {"five in the bar: the move-out", {5, 6, 7, 8, 9}, 1, 1, "GameScene BtnPropMove"},
        {"only the clear in hand", {5, 6, 7, 8, 9}, 0, 1, "GameScene BtnPropClear"},
        {"none in hand: a tile", {5, 6, 7, 8, 9}, 0, 0, nullptr},
        {"four in the bar: a tile", {5, 6, 7, 8}, 1, 1, nullptr},
        {"a triple in reach: the tile", {1, 1, 7, 8, 9}, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.Board(1, 3, 0, 0);
        screen.Board(2, 1, 0, 20);
        for (int type : c.bar) screen.Bar(type);
        screen.scene->BtnPropMove->state->SetSelectedIndex(c.move);
        screen.scene->BtnPropClear->state->SetSelectedIndex(c.clear);
        const Action action = player::Choose(player::Look());
        if (c.expected) {
            ASSERT_EQ(action.kind, Action::Kind::Button);
            EXPECT_EQ(action.what, c.expected);
            const gui::GObject* button = c.move == 1 ? screen.scene->BtnPropMove : screen.scene->BtnPropClear;
            bool reached = false;
            for (gui::GObject* hit = gui::Stage::HitTest(action.at.x, action.at.y); hit; hit = hit->parent())
                reached = reached || hit == button;
            EXPECT_TRUE(reached);
        } else {
            EXPECT_EQ(action.kind, Action::Kind::Tile);
        }
    }
}

// The choice: a kind twice in the bar beats once, once beats none, and among equals the highest layer.
TEST(ScriptedPlayer, ChoosesByTheBarThenByTheLayer) {
    struct Case {
        const char* name;
        std::vector<int> bar;
        int expectedType;
    };
    const std::vector<Case> cases = {
        {"empty bar: the highest layer", {}, 4},
        {"once in the bar beats a higher layer", {1}, 1},
        {"twice beats once", {1, 2, 2}, 2},
        {"three in the bar count as two", {2, 2, 2, 1}, 2},
        {"a kind in the bar that no tap reaches", {9}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        screen.Board(1, 3, 0, 0);
        screen.Board(2, 1, 0, 20);
        screen.Board(4, 8, 0, 40);
        screen.Board(9, 2, 30, 0)->SetTouchable(false);  // grey
        for (int type : c.bar) screen.Bar(type);
        const player::Sight sight = player::Look();
        EXPECT_EQ(sight.pickable.size(), 3u);
        EXPECT_EQ(sight.bar.size(), c.bar.size());
        const Action action = player::Choose(sight);
        ASSERT_EQ(action.kind, Action::Kind::Tile);
        EXPECT_EQ(action.what, TileIcon(c.expectedType));
    }
}

// A player sees only what a tap reaches: not a tile under a higher one, a grey one, a hidden one or
// one behind a window; a side stack's top tile counts, below the board's layers.
TEST(ScriptedPlayer, SeesOnlyTheTilesATapReaches) {
    Screen screen;
    vw_ItemIcon* under = screen.Board(5, 0, 10, 10);
    vw_ItemIcon* over = screen.Board(6, 1, 10, 10);
    screen.Board(7, 2, 40, 0)->SetVisible(false);
    screen.Board(8, 2, 40, 20)->SetTouchable(false);
    vw_ItemIcon* side = screen.Side(5, 0, 0);

    player::Sight sight = player::Look();
    ASSERT_EQ(sight.pickable.size(), 2u);
    EXPECT_EQ(sight.pickable[0].view, over);
    EXPECT_EQ(sight.pickable[0].layer, 1);
    EXPECT_EQ(sight.pickable[1].view, side);
    EXPECT_EQ(sight.pickable[1].layer, -1);
    // The point it chose is one where a tap reaches the tile.
    EXPECT_EQ(gui::Stage::HitTest(sight.pickable[0].at.x, sight.pickable[0].at.y), over);
    EXPECT_EQ(player::Choose(sight).target, over);

    // Moved half off the lower tile, the upper one leaves a corner of it free to tap.
    over->SetXY(over->x() + 44, over->y() + 44);
    sight = player::Look();
    ASSERT_EQ(sight.pickable.size(), 3u);
    EXPECT_EQ(sight.pickable[0].view, under);
    EXPECT_EQ(gui::Stage::HitTest(sight.pickable[0].at.x, sight.pickable[0].at.y), under);

    // A locked window sees nothing; a full-screen panel on top hides the board.
    screen.scene->SetTouchable(false);
    EXPECT_TRUE(player::Look().pickable.empty());
    screen.scene->SetTouchable(true);
    vw_GameGuide* guide = vw_GameGuide::CreateInstance();
    gui::GRoot::inst()->AddChild(guide);
    EXPECT_TRUE(player::Look().pickable.empty());
}

// A waiting window comes before the board, and its button is pressed where it is.
TEST(ScriptedPlayer, PressesTheButtonOfAWaitingWindow) {
    Screen screen;
    screen.Board(1, 0, 0, 0);
    vw_GameGuide* guide = vw_GameGuide::CreateInstance();
    gui::GRoot::inst()->AddChild(guide);
    guide->pos->SetXY(200, 300);

    player::Sight sight = player::Look();
    ASSERT_EQ(sight.waiting.size(), 1u);
    Action action = player::Choose(sight);
    EXPECT_EQ(action.kind, Action::Kind::Button);
    EXPECT_EQ(action.what, "GameGuide pos");
    EXPECT_EQ(action.at, guide->pos->LocalToGlobal({44, 44}));

    // Not a button of a window nobody can tap, and not one of a window the table does not know.
    guide->SetTouchable(false);
    EXPECT_TRUE(player::Look().waiting.empty());
    guide->SetTouchable(true);
    EXPECT_TRUE(player::Look({{"WinGameRelife", "Content.btn_ok"}}).waiting.empty());
    guide->SetVisible(false);
    EXPECT_EQ(player::Choose(player::Look()).kind, Action::Kind::Tile);
}

// At its pace the player taps through the stage: every tap is a click on the tile it chose.
TEST(ScriptedPlayer, TapsThroughTheStageAtItsPace) {
    Screen screen;
    std::vector<double> clicks;
    for (int i = 0; i < 8; ++i) {
        vw_ItemIcon* tile = screen.Board(i % 3, i, 0, 9 * i);
        tile->onClick().Add([&clicks, tile] {
            clicks.push_back(engine::Time::unscaledTimeAsDouble());
            tile->RemoveFromParent();  // as the board takes a tapped tile away
        });
    }
    player::ScriptedPlayer finger;
    finger.Start();
    screen.RunFor(3.0);
    finger.Stop();
    screen.RunFor(2.0);
    ASSERT_GE(clicks.size(), 4u);
    EXPECT_LE(clicks.size(), 6u);
    EXPECT_EQ(finger.tilesTapped(), static_cast<int>(clicks.size()));
    for (std::size_t i = 1; i < clicks.size(); ++i) EXPECT_NEAR(clicks[i] - clicks[i - 1], 0.6, 0.05);
}

}  // namespace

namespace {

// The run's line counts the good replies the game server gave: each "idiom/answer" a triple, and the
// levels from the first level reply on; money and diamonds are the account's.
TEST(RunSummary, CountsTheServersRepliesAndReadsTheAccount) {
    testsupport::World world;
    testsupport::GameBoot game(world);
    player::RunSummary summary;
    summary.Start();
    ASSERT_TRUE(game.RunToLobby());
    ASSERT_TRUE(
        game.RunUntil([&] { return world.log.Has(engine::LogLevel::Info, "receive->idiom/levelinfo"); }));
    auto* data = fw::App::Module<fw::IDataManager>();
    ASSERT_NE(data, nullptr);
    auto reply = [](int error) {
        auto r = std::make_shared<game::MatchClearReceiveData>();
        r->error = error;
        return r;
    };
    data->SetObserverData(game::MessageType::MatchClear, reply(0));
    data->SetObserverData(game::MessageType::MatchClear, reply(0));
    data->SetObserverData(game::MessageType::MatchClear, reply(1));
    auto level = std::make_shared<game::LevelInfoNetReceiveData>();
    level->level = game::GameMgr::Instance()->RemoteData()->level + 2;
    data->SetObserverData(game::MessageType::LevelInfo, level);
    game::GameMgr::Instance()->RemoteData()->curMoney = 1234;
    game::GameMgr::Instance()->RemoteData()->curWxCoin = 56;
    EXPECT_EQ(summary.Line(), "autoplay: levels passed 2, triples cleared 2, money 12.34元, diamonds 56");
    summary.Stop();
    data->SetObserverData(game::MessageType::MatchClear, reply(0));
    EXPECT_EQ(summary.triplesCleared(), 2);
}

}  // namespace
