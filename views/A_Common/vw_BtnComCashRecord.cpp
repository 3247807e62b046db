/*
 * Creates the button from its package item and fills png_icon from child 0 once the base button is
 * constructed.
 */
#include "views/A_Common/vw_BtnComCashRecord.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnComCashRecord* vw_BtnComCashRecord::CreateInstance() {
    return CreateView<vw_BtnComCashRecord>(PackageName, ResourceName);
}

void vw_BtnComCashRecord::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnComCashRecord");
    png_icon = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
