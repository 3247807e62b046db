/*
 * Uses the same positions and types as vw_WinMask1, yet is a class of its own: CreateInstance
 * accepts only an object that casts to vw_WinMask2.
 */
#include "views/GameScene/vw_WinMask2.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_WinMask2* vw_WinMask2::CreateInstance() { return CreateView<vw_WinMask2>(PackageName, ResourceName); }

void vw_WinMask2::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_WinMask2");
    Mask = bind.Child<vw_MaskComp>(0);
    Trigger = bind.Child<gui::GGraph>(1);
    Finger = bind.Child<vw_fingerCommon>(5);
}

}  // namespace game::ui
