/*
 * Binds the image of the ComCopy2 button. Child 0 must be a GImage, or tfCopy stays null.
 */
#include "views/Setting/vw_ComCopy2.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ComCopy2* vw_ComCopy2::CreateInstance() { return CreateView<vw_ComCopy2>(PackageName, ResourceName); }

void vw_ComCopy2::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ComCopy2");
    tfCopy = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
