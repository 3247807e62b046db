/*
 * Creates the button by its item name and binds child 0 as its icon image during construction.
 */
#include "views/A_Common/vw_BtnComRule.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnComRule* vw_BtnComRule::CreateInstance() {
    return CreateView<vw_BtnComRule>(PackageName, ResourceName);
}

void vw_BtnComRule::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnComRule");
    png_icon = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
