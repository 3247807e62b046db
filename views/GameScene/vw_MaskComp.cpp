/*
 * Binds the two graphs of MaskComp by position. Both are GGraph, so swapping them in the package
 * swaps the fields with nothing logged.
 */
#include "views/GameScene/vw_MaskComp.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_MaskComp* vw_MaskComp::CreateInstance() { return CreateView<vw_MaskComp>(PackageName, ResourceName); }

void vw_MaskComp::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_MaskComp");
    RectMask = bind.Child<gui::GGraph>(0);
    Background = bind.Child<gui::GGraph>(1);
}

}  // namespace game::ui
