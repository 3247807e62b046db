/*
 * Creates a view with the same structure as vw_comheadIcon, one loader at child index 0, but from
 * its own separate resource.
 */
#include "views/A_Common/vw_comheadIconCircular.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_comheadIconCircular* vw_comheadIconCircular::CreateInstance() {
    return CreateView<vw_comheadIconCircular>(PackageName, ResourceName);
}

void vw_comheadIconCircular::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_comheadIconCircular");
    loader_icon = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
