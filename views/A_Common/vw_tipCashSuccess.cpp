/*
 * Creates the view and binds its one text field from child index 3; the children before it get no
 * field.
 */
#include "views/A_Common/vw_tipCashSuccess.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_tipCashSuccess* vw_tipCashSuccess::CreateInstance() {
    return CreateView<vw_tipCashSuccess>(PackageName, ResourceName);
}

void vw_tipCashSuccess::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_tipCashSuccess");
    t_cashDesc = bind.Child<gui::GTextField>(3);
}

}  // namespace game::ui
