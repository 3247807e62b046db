/*
 * Creates the view and binds a controller and a transition, each at index 0 of its own kind, with
 * no child fields.
 */
#include "views/A_Common/vw_fingerCommon.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_fingerCommon* vw_fingerCommon::CreateInstance() {
    return CreateView<vw_fingerCommon>(PackageName, ResourceName);
}

void vw_fingerCommon::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_fingerCommon");
    circleState = bind.Controller(0);
    t1 = bind.Transition(0);
}

}  // namespace game::ui
