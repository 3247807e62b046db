/*
 * Binds the same members as vw_WinMask, but Finger is child 5 here; positions 2 to 4 have no field
 * and are not checked.
 */
#include "views/GameScene/vw_WinMask1.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_WinMask1* vw_WinMask1::CreateInstance() { return CreateView<vw_WinMask1>(PackageName, ResourceName); }

void vw_WinMask1::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_WinMask1");
    Mask = bind.Child<vw_MaskComp>(0);
    Trigger = bind.Child<gui::GGraph>(1);
    Finger = bind.Child<vw_fingerCommon>(5);
}

}  // namespace game::ui
