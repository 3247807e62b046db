/*
 * Creates the button by its item name and binds child 0 as its loader during construction.
 */
#include "views/A_Common/vw_ButtonUnlock.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonUnlock* vw_ButtonUnlock::CreateInstance() {
    return CreateView<vw_ButtonUnlock>(PackageName, ResourceName);
}

void vw_ButtonUnlock::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonUnlock");
    Image = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
