/*
 * Creates the view and binds its loader from child index 0; vw_MainHeadIcon embeds this view as
 * its headComp.
 */
#include "views/A_Common/vw_comheadIcon.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_comheadIcon* vw_comheadIcon::CreateInstance() {
    return CreateView<vw_comheadIcon>(PackageName, ResourceName);
}

void vw_comheadIcon::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_comheadIcon");
    loader_icon = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
