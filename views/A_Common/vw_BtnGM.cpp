/*
 * Creates the button from its package item and binds child 0 as its image.
 */
#include "views/A_Common/vw_BtnGM.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnGM* vw_BtnGM::CreateInstance() { return CreateView<vw_BtnGM>(PackageName, ResourceName); }

void vw_BtnGM::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnGM");
    png_icon = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
