/*
 * Creates the view and binds a graph plus a nested vw_tipsTmp, through which the text is reached.
 */
#include "views/A_Common/vw_winTip.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winTip* vw_winTip::CreateInstance() { return CreateView<vw_winTip>(PackageName, ResourceName); }

void vw_winTip::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winTip");
    closeBg = bind.Child<gui::GGraph>(0);
    tmp = bind.Child<vw_tipsTmp>(1);
}

}  // namespace game::ui
