/*
 * Creates the view and, once the base has constructed, binds png_icon, a graph rather than an
 * image, from child 0.
 */
#include "views/A_Common/vw_WinNotice.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_WinNotice* vw_WinNotice::CreateInstance() { return CreateView<vw_WinNotice>(PackageName, ResourceName); }

void vw_WinNotice::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_WinNotice");
    png_icon = bind.Child<gui::GGraph>(0);
}

}  // namespace game::ui
