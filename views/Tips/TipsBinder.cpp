/*
 * Ties the item URLs of the Tips package to their view classes, before any of its windows is made.
 */
#include "views/Tips/TipsBinder.h"

#include "platform/gui/UIObjectFactory.h"
#include "views/Tips/vw_BtnClose_tip.h"
#include "views/Tips/vw_BtnReBindWX.h"
#include "views/Tips/vw_WinPassLevel.h"
#include "views/Tips/vw_WinTipForDifficulty.h"
#include "views/Tips/vw_winTipForBindWX.h"
#include "views/Tips/vw_winTipForBindWXContent.h"

namespace game::ui {

void TipsBinder::BindAll() {
    using gui::UIObjectFactory;
    UIObjectFactory::SetPackageItemExtension<vw_BtnClose_tip>(vw_BtnClose_tip::URL);
    UIObjectFactory::SetPackageItemExtension<vw_BtnReBindWX>(vw_BtnReBindWX::URL);
    UIObjectFactory::SetPackageItemExtension<vw_WinPassLevel>(vw_WinPassLevel::URL);
    // This window nests the content view registered next, which in turn nests the two button
    // classes above. All four must be registered for its chain of fields to be filled.
    UIObjectFactory::SetPackageItemExtension<vw_winTipForBindWX>(vw_winTipForBindWX::URL);
    UIObjectFactory::SetPackageItemExtension<vw_winTipForBindWXContent>(vw_winTipForBindWXContent::URL);
    UIObjectFactory::SetPackageItemExtension<vw_WinTipForDifficulty>(vw_WinTipForDifficulty::URL);
}

}  // namespace game::ui
