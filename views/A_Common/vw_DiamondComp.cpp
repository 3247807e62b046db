/*
 * Creates the view and resolves its icon, text and transition by index.
 */
#include "views/A_Common/vw_DiamondComp.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_DiamondComp* vw_DiamondComp::CreateInstance() {
    return CreateView<vw_DiamondComp>(PackageName, ResourceName);
}

void vw_DiamondComp::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_DiamondComp");
    png_icon = bind.Child<gui::GImage>(1);
    Count = bind.Child<gui::GTextField>(2);
    // Transitions are looked up separately from children, so index 0 here is unrelated to child 0.
    t0 = bind.Transition(0);
}

}  // namespace game::ui
