/*
 * Creates the button from its package item and, after the base construction, binds its single
 * loader from child 0.
 */
#include "views/A_Common/vw_ButtonIconTemplate.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonIconTemplate* vw_ButtonIconTemplate::CreateInstance() {
    return CreateView<vw_ButtonIconTemplate>(PackageName, ResourceName);
}

void vw_ButtonIconTemplate::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonIconTemplate");
    Image = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
