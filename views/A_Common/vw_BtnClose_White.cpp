/*
 * Same layout as vw_BtnClose_Bule, with child 0 as the image, but created from an item of its own.
 */
#include "views/A_Common/vw_BtnClose_White.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnClose_White* vw_BtnClose_White::CreateInstance() {
    return CreateView<vw_BtnClose_White>(PackageName, ResourceName);
}

void vw_BtnClose_White::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnClose_White");
    png_close = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
