/*
 * Binds WinMask's members from children 0 to 2. Mask stays null, with an error logged, unless
 * child 0 was built as vw_MaskComp.
 */
#include "views/GameScene/vw_WinMask.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_WinMask* vw_WinMask::CreateInstance() { return CreateView<vw_WinMask>(PackageName, ResourceName); }

void vw_WinMask::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_WinMask");
    Mask = bind.Child<vw_MaskComp>(0);
    Trigger = bind.Child<gui::GGraph>(1);
    Finger = bind.Child<vw_fingerCommon>(2);
}

}  // namespace game::ui
