/*
 * Creates the component and binds its image from child 1, leaving child 0 without a member.
 */
#include "views/A_Common/vw_CompVideoGoldTip.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_CompVideoGoldTip* vw_CompVideoGoldTip::CreateInstance() {
    return CreateView<vw_CompVideoGoldTip>(PackageName, ResourceName);
}

void vw_CompVideoGoldTip::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_CompVideoGoldTip");
    image_2 = bind.Child<gui::GImage>(1);
}

}  // namespace game::ui
