/*
 * Creates the view from its package and resource names, then points image_2 at child index 1 after
 * the base construction step.
 */
#include "views/A_Common/vw_CompVideoWXTip.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_CompVideoWXTip* vw_CompVideoWXTip::CreateInstance() {
    return CreateView<vw_CompVideoWXTip>(PackageName, ResourceName);
}

void vw_CompVideoWXTip::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_CompVideoWXTip");
    image_2 = bind.Child<gui::GImage>(1);
}

}  // namespace game::ui
