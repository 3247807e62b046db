/*
 * Creates the button from its package item and binds child 0 as the image held in png_close.
 */
#include "views/A_Common/vw_ButtonTipGoMoney.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonTipGoMoney* vw_ButtonTipGoMoney::CreateInstance() {
    return CreateView<vw_ButtonTipGoMoney>(PackageName, ResourceName);
}

void vw_ButtonTipGoMoney::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonTipGoMoney");
    png_close = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
