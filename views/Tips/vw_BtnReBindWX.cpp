/*
 * Binds an image and a transition. Both use index 0, but one counts children and the other counts
 * transitions.
 */
#include "views/Tips/vw_BtnReBindWX.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnReBindWX* vw_BtnReBindWX::CreateInstance() {
    return CreateView<vw_BtnReBindWX>(PackageName, ResourceName);
}

void vw_BtnReBindWX::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnReBindWX");
    btn_sure = bind.Child<gui::GImage>(0);
    breathing = bind.Transition(0);
}

}  // namespace game::ui
