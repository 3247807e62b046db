/*
 * Creates the tip and binds its controller, two buttons and transition.
 */
#include "views/A_Common/vw_ComTipComp.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ComTipComp* vw_ComTipComp::CreateInstance() {
    return CreateView<vw_ComTipComp>(PackageName, ResourceName);
}

void vw_ComTipComp::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_ComTipComp");
    HideIKown = bind.Controller(0);
    // Children 2 and 5 are the two buttons; the positions around them have no members.
    btn_close = bind.Child<vw_BtnClose_Bule>(2);
    btn_iknow = bind.Child<vw_BtnComKnow>(5);
    appear = bind.Transition(0);
}

}  // namespace game::ui
