/*
 * Creates the button and binds its image and two transitions.
 */
#include "views/A_Common/vw_BtnComKnow2.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnComKnow2* vw_BtnComKnow2::CreateInstance() {
    return CreateView<vw_BtnComKnow2>(PackageName, ResourceName);
}

void vw_BtnComKnow2::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnComKnow2");
    // Index 1 skips child 0, which has no member in this view.
    png_icon = bind.Child<gui::GImage>(1);
    appear = bind.Transition(0);
    idle = bind.Transition(1);
}

}  // namespace game::ui
