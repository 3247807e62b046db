/*
 * Binds the close button's image from child 0. The button itself is nested in
 * vw_winTipForBindWXContent as btn_close.
 */
#include "views/Tips/vw_BtnClose_tip.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnClose_tip* vw_BtnClose_tip::CreateInstance() {
    return CreateView<vw_BtnClose_tip>(PackageName, ResourceName);
}

void vw_BtnClose_tip::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnClose_tip");
    png_close = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
