/*
 * Creates the view and, after base construction, binds an image from child 0 and a transition from
 * transition index 0.
 */
#include "views/A_Common/vw_redPoint.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_redPoint* vw_redPoint::CreateInstance() { return CreateView<vw_redPoint>(PackageName, ResourceName); }

void vw_redPoint::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_redPoint");
    piggyRedPoint = bind.Child<gui::GImage>(0);
    t0 = bind.Transition(0);
}

}  // namespace game::ui
