/*
 * Creates a button view and binds its controller 0 and, from child index 1, a nested
 * vw_comheadIcon view.
 */
#include "views/A_Common/vw_MainHeadIcon.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_MainHeadIcon* vw_MainHeadIcon::CreateInstance() {
    return CreateView<vw_MainHeadIcon>(PackageName, ResourceName);
}

void vw_MainHeadIcon::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_MainHeadIcon");
    isBind = bind.Controller(0);
    headComp = bind.Child<vw_comheadIcon>(1);
}

}  // namespace game::ui
