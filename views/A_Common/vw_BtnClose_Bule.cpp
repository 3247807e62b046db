/*
 * Creates the button by package and item name and, during construction, stores its child 0 in
 * png_close as an image.
 */
#include "views/A_Common/vw_BtnClose_Bule.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnClose_Bule* vw_BtnClose_Bule::CreateInstance() {
    return CreateView<vw_BtnClose_Bule>(PackageName, ResourceName);
}

void vw_BtnClose_Bule::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnClose_Bule");
    png_close = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
