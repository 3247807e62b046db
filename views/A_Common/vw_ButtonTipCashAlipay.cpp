/*
 * Creates the button and binds its image and text.
 */
#include "views/A_Common/vw_ButtonTipCashAlipay.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonTipCashAlipay* vw_ButtonTipCashAlipay::CreateInstance() {
    return CreateView<vw_ButtonTipCashAlipay>(PackageName, ResourceName);
}

void vw_ButtonTipCashAlipay::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonTipCashAlipay");
    png_close = bind.Child<gui::GImage>(0);
    // Child 1 has no member here, so the text is index 2 although it is the second member.
    TextDesc = bind.Child<gui::GTextField>(2);
}

}  // namespace game::ui
