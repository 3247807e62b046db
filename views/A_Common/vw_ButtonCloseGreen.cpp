/*
 * Creates the button by package and item name and binds child 0 as a loader, not as a fixed image.
 */
#include "views/A_Common/vw_ButtonCloseGreen.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonCloseGreen* vw_ButtonCloseGreen::CreateInstance() {
    return CreateView<vw_ButtonCloseGreen>(PackageName, ResourceName);
}

void vw_ButtonCloseGreen::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonCloseGreen");
    Image = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
