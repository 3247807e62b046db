/*
 * Creates a button view and binds its image from child index 0, after the button base has run its
 * own construction.
 */
#include "views/A_Common/vw_btnSettingInGame.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_btnSettingInGame* vw_btnSettingInGame::CreateInstance() {
    return CreateView<vw_btnSettingInGame>(PackageName, ResourceName);
}

void vw_btnSettingInGame::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_btnSettingInGame");
    png_icon = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
