/*
 * Binds the button's loader. vw_SetContent uses this class twice, for btn_unregister and
 * btn_feedback, so a change here affects both buttons.
 */
#include "views/Setting/vw_btnUnregister.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_btnUnregister* vw_btnUnregister::CreateInstance() {
    return CreateView<vw_btnUnregister>(PackageName, ResourceName);
}

void vw_btnUnregister::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_btnUnregister");
    Image = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
