/*
 * Creates the button and binds its image and two transitions.
 */
#include "views/A_Common/vw_BtnComKnow.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnComKnow* vw_BtnComKnow::CreateInstance() {
    return CreateView<vw_BtnComKnow>(PackageName, ResourceName);
}

void vw_BtnComKnow::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnComKnow");
    // The image is the second child; transitions are numbered separately, from 0.
    png_icon = bind.Child<gui::GImage>(1);
    appear = bind.Transition(0);
    idle = bind.Transition(1);
}

}  // namespace game::ui
