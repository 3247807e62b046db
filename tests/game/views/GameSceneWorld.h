#pragma once
// The in-game window's view by hand, on the root, with tiles placed where the board puts them: a
// board tile of layer L at (11 x column, 11 x row) in layer container L, a slot-bar tile at
// (88 x slot, 0), a side-stack tile at (88 x stack + 176, -11 x depth).
#include <string>

#include "platform/gui/GLoader.h"
#include "tests/game/views/ViewsWorld.h"
#include "views/GameScene/vw_GameScene.h"
#include "views/GameScene/vw_ItemIcon.h"
#include "views/GameScene/vw_MainBox.h"

namespace viewstest {

inline std::string TileIcon(int type) { return "ui://GameScene/UI_1_icon_" + std::to_string(type); }

struct GameSceneWorld : ViewsWorld {
    game::ui::vw_GameScene* scene = nullptr;

    GameSceneWorld() {
        EXPECT_NE(LoadGamePackage("A_Common"), nullptr);
        EXPECT_NE(LoadGamePackage("GameScene"), nullptr);
        scene = game::ui::vw_GameScene::CreateInstance();
        gui::GRoot::inst()->AddChild(scene);
    }
    game::ui::vw_ItemIcon* Board(int type, int layer, int row, int column) {
        return Place(type, scene->MainBox->GetChildAt(layer)->As<gui::GComponent>(), 11.0f * column,
                     11.0f * row);
    }
    game::ui::vw_ItemIcon* Bar(int type) {
        auto* tile = Place(type, scene->SelectedBox, 88.0f * scene->SelectedBox->numChildren(), 0);
        tile->SetTouchable(false);
        return tile;
    }
    game::ui::vw_ItemIcon* Side(int type, int stack, int depth) {
        return Place(type, scene->specialBox, 88.0f * stack + 176, -11.0f * depth);
    }

private:
    static game::ui::vw_ItemIcon* Place(int type, gui::GComponent* box, float x, float y) {
        auto* tile = game::ui::vw_ItemIcon::CreateInstance();
        tile->image->SetURL(TileIcon(type));
        box->AddChild(tile);
        tile->SetXY(x, y);
        return tile;
    }
};

}  // namespace viewstest
