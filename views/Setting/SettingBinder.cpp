/*
 * Ties the item URLs of the Setting package to their view classes, which has to happen before the
 * window is built.
 */
#include "views/Setting/SettingBinder.h"

#include "platform/gui/UIObjectFactory.h"
#include "views/Setting/vw_ButtonSettingSwitch.h"
#include "views/Setting/vw_ComCopy2.h"
#include "views/Setting/vw_SetContent.h"
#include "views/Setting/vw_Setting.h"
#include "views/Setting/vw_SettingHeadIcon.h"
#include "views/Setting/vw_btnUnregister.h"

namespace game::ui {

void SettingBinder::BindAll() {
    using gui::UIObjectFactory;
    UIObjectFactory::SetPackageItemExtension<vw_btnUnregister>(vw_btnUnregister::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ButtonSettingSwitch>(vw_ButtonSettingSwitch::URL);
    UIObjectFactory::SetPackageItemExtension<vw_ComCopy2>(vw_ComCopy2::URL);
    UIObjectFactory::SetPackageItemExtension<vw_SetContent>(vw_SetContent::URL);
    // vw_Setting casts its child to vw_SetContent, which casts children of its own to the other
    // four classes, so a line dropped here leaves null fields further down.
    UIObjectFactory::SetPackageItemExtension<vw_Setting>(vw_Setting::URL);
    UIObjectFactory::SetPackageItemExtension<vw_SettingHeadIcon>(vw_SettingHeadIcon::URL);
}

}  // namespace game::ui
