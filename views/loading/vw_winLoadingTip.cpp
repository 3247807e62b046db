/*
 * Creates the tip view through CreateView and, after the base construction step, binds child 0 to
 * tmp, its one member pointer.
 */
#include "views/loading/vw_winLoadingTip.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winLoadingTip* vw_winLoadingTip::CreateInstance() {
    return CreateView<vw_winLoadingTip>(PackageName, ResourceName);
}

void vw_winLoadingTip::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winLoadingTip");
    tmp = bind.Child<vw_LoadingtipsTmp>(0);
}

}  // namespace game::ui
