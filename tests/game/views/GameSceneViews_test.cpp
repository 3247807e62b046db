#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/GRoot.h"
#include "platform/gui/Stage.h"
#include "tests/game/views/GameSceneWorld.h"
#include "tests/support/ViewCatalog.h"
#include "views/A_Common/vw_comEmptyContainer.h"
#include "views/GameScene/vw_GameGuide.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/GameScene/vw_ItemIcon.h"
#include "views/GameScene/vw_MainBox.h"

namespace {

using namespace game::ui;
using viewstest::ViewsWorld;

// The binder's table: every item that code works with, by its URL, in the order it is registered.
TEST(GameSceneViews, TheBinderRegistersTheThirtyItemsInItsTableOrder) {
    struct Row {
        const char* url;
        const char* view;
    };
    const std::vector<Row> table = {
        {"ui://tylsj82ker3z12j2q7f", "vw_Item"},
        {"ui://tylsj82kfu0o12j2q3y", "vw_WinLoginWXTips"},
        {"ui://tylsj82kfu0o12j2q3z", "vw_WinLoginWXTipsContent"},
        {"ui://tylsj82kfu0o12j2q46", "vw_WXLoginText"},
        {"ui://tylsj82kgt0c5m", "vw_GameScene"},
        {"ui://tylsj82ki3s812j2q2u", "vw_WinGamePropContent"},
        {"ui://tylsj82ki3s812j2q2v", "vw_GamePropButton"},
        {"ui://tylsj82kk8ei12j2q5h", "vw_ButtonMainDiamond"},
        {"ui://tylsj82kk8ei12j2q5j", "vw_ButtonTask"},
        {"ui://tylsj82kk8ei12j2q64", "vw_WinExtraGridAdd"},
        {"ui://tylsj82kk8ei12j2q65", "vw_WinExtraGridAddContent"},
        {"ui://tylsj82kk8ei12j2q6d", "vw_ButtonExtraGridGet"},
        {"ui://tylsj82kk8ei12j2q6w", "vw_ButtonGamePropGet"},
        {"ui://tylsj82kkcjx12j2q37", "vw_GameGuide"},
        {"ui://tylsj82kkdgy12j2q29", "vw_WinGameRelife"},
        {"ui://tylsj82kkdgy12j2q2h", "vw_GameRelifeBtn1"},
        {"ui://tylsj82klfih12j2q79", "vw_ButtonDiamond"},
        {"ui://tylsj82klsfv12j2q2z", "vw_WinGameRelifeContent"},
        {"ui://tylsj82klsfv12j2q30", "vw_WinGameProp"},
        {"ui://tylsj82ko64812j2q76", "vw_TargetItemComponent"},
        {"ui://tylsj82kpit412j2q3m", "vw_WinGameRelifeSuccess"},
        {"ui://tylsj82kq2qf12j2q3p", "vw_WinMask1"},
        {"ui://tylsj82kq2qf12j2q3w", "vw_WinMask2"},
        {"ui://tylsj82kqdx312j2q4w", "vw_GameSceneProp"},
        {"ui://tylsj82krl3i12j2q3n", "vw_ButtonReStart"},
        {"ui://tylsj82ks7vd12j2q07", "vw_ItemIcon"},
        {"ui://tylsj82ks7vd12j2q09", "vw_MainBox"},
        {"ui://tylsj82ktrxi12j2q2j", "vw_PropBlock"},
        {"ui://tylsj82kx1cp12j2q3i", "vw_WinMask"},
        {"ui://tylsj82kx1cp12j2q3j", "vw_MaskComp"},
    };
    std::vector<Row> views;
    for (const auto& package : testsupport::views::Packages())
        if (std::string(package.package) == "GameScene")
            for (const auto& v : package.views()) views.push_back({v.url, v.view});
    ASSERT_EQ(views.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(std::string(views[i].url), table[i].url);
        EXPECT_EQ(std::string(views[i].view), table[i].view);
    }
}

// The 30 tile pictures are items of the package under the names the icon table builds.
TEST(GameSceneViews, EveryTileTypeHasItsIcon) {
    ViewsWorld world;
    ASSERT_NE(viewstest::LoadGamePackage("A_Common"), nullptr);
    ASSERT_NE(viewstest::LoadGamePackage("GameScene"), nullptr);
    for (int type = 0; type < 30; ++type) {
        const gui::PackageItem* icon =
            gui::UIPackage::GetItemByURL("ui://GameScene/UI_1_icon_" + std::to_string(type));
        ASSERT_NE(icon, nullptr) << type;
        EXPECT_EQ(icon->kind, gui::PackageItemKind::Image);
    }
}

struct Screen : viewstest::GameSceneWorld {
    vw_ItemIcon* Tile(int layer, int row, int column) { return GameSceneWorld::Board(0, layer, row, column); }
    static gui::Vector2 Centre(gui::GObject* o) {
        return o->LocalToGlobal({o->width() / 2, o->height() / 2});
    }
    static gui::GObject* Hit(gui::Vector2 p) { return gui::Stage::HitTest(p.x, p.y); }
};

// The board's layers draw in layer order and let taps through where they hold nothing, so a tap
// reaches the topmost touchable tile under the finger, and the tile itself rather than its parts.
TEST(GameSceneViews, ATapReachesTheTopmostTouchableTileThroughTheLayers) {
    Screen board;
    ASSERT_NE(board.scene->MainBox, nullptr);
    ASSERT_EQ(board.scene->MainBox->numChildren(), 201);
    for (int layer = 0; layer <= 200; ++layer) {
        auto* container = board.scene->MainBox->GetChildAt(layer);
        EXPECT_EQ(container->name(), "layer_" + std::to_string(layer));
        EXPECT_NE(container->As<vw_comEmptyContainer>(), nullptr);
    }

    vw_ItemIcon* low = board.Tile(2, 10, 10);
    vw_ItemIcon* high = board.Tile(150, 13, 13);
    vw_ItemIcon* alone = board.Tile(0, 40, 40);
    EXPECT_EQ(board.Hit(Screen::Centre(alone)), alone);
    EXPECT_EQ(board.Hit(Screen::Centre(low)), high);        // the higher tile lies over the lower one
    EXPECT_EQ(board.Hit(low->LocalToGlobal({5, 5})), low);  // where it does not, the lower is hit
    high->SetTouchable(false);
    EXPECT_EQ(board.Hit(Screen::Centre(low)), low);
    low->SetTouchable(false);
    // Nothing touchable there: the board does not take the tap itself.
    gui::GObject* below = board.Hit(Screen::Centre(low));
    EXPECT_NE(below, low);
    EXPECT_NE(below, board.scene->MainBox);

    // The slot bar and the side stacks let taps through the same way.
    vw_ItemIcon* slot = vw_ItemIcon::CreateInstance();
    board.scene->SelectedBox->AddChild(slot);
    slot->SetXY(88 * 3, 0);
    EXPECT_EQ(board.Hit(Screen::Centre(slot)), slot);
    EXPECT_EQ(board.Hit(board.scene->SelectedBox->LocalToGlobal({88 * 5 + 44, 44})), board.scene);
}

// The tap guide's marker and decoration take no taps: wherever the player taps, the panel hears it.
TEST(GameSceneViews, TheTapGuidePanelTakesTheTapOnItsMarker) {
    Screen board;
    vw_GameGuide* guide = vw_GameGuide::CreateInstance();
    ASSERT_NE(guide, nullptr);
    gui::GRoot::inst()->AddChild(guide);
    int clicks = 0;
    guide->panel->onClick().Add([&] { ++clicks; });
    guide->pos->SetXY(300, 500);
    gui::Vector2 at = Screen::Centre(guide->pos);
    gui::Stage::Tap(at.x, at.y);
    gui::Stage::Tap(10, 1200);
    gui::Stage::ProcessInput();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
