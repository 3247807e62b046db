/*
 * Creates the view and binds a single transition; unlike vw_fingerCommon, it exposes no controller
 * alongside t1.
 */
#include "views/A_Common/vw_fingerSpecial.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_fingerSpecial* vw_fingerSpecial::CreateInstance() {
    return CreateView<vw_fingerSpecial>(PackageName, ResourceName);
}

void vw_fingerSpecial::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_fingerSpecial");
    t1 = bind.Transition(0);
}

}  // namespace game::ui
