/*
 * Creates the view and binds its single text field from child index 1 after the base construction
 * step.
 */
#include "views/A_Common/vw_RedTips.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_RedTips* vw_RedTips::CreateInstance() { return CreateView<vw_RedTips>(PackageName, ResourceName); }

void vw_RedTips::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_RedTips");
    Red = bind.Child<gui::GTextField>(1);
}

}  // namespace game::ui
