/*
 * Binds three transitions and no children. They share one type, so reordering them in the package
 * would swap the fields with nothing logged.
 */
#include "views/loading/vw_BtnLoadingComKnow.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnLoadingComKnow* vw_BtnLoadingComKnow::CreateInstance() {
    return CreateView<vw_BtnLoadingComKnow>(PackageName, ResourceName);
}

void vw_BtnLoadingComKnow::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnLoadingComKnow");
    appear = bind.Transition(0);
    t1 = bind.Transition(1);
    idle = bind.Transition(2);
}

}  // namespace game::ui
