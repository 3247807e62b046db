/*
 * Ties the item URLs of four GameScene components to their view classes. It must run before any of
 * them is made, or CreateView gets an object of another class, disposes it and returns nullptr.
 */
#include "views/GameScene/GameSceneBinder.h"

#include "platform/gui/UIObjectFactory.h"
#include "views/GameScene/vw_MaskComp.h"
#include "views/GameScene/vw_WinMask.h"
#include "views/GameScene/vw_WinMask1.h"
#include "views/GameScene/vw_WinMask2.h"

namespace game::ui {

void GameSceneBinder::BindAll() {
    using gui::UIObjectFactory;
    UIObjectFactory::SetPackageItemExtension<vw_MaskComp>(vw_MaskComp::URL);
    UIObjectFactory::SetPackageItemExtension<vw_WinMask>(vw_WinMask::URL);
    UIObjectFactory::SetPackageItemExtension<vw_WinMask1>(vw_WinMask1::URL);
    UIObjectFactory::SetPackageItemExtension<vw_WinMask2>(vw_WinMask2::URL);
}

}  // namespace game::ui
