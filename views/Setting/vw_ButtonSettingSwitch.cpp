/*
 * Binds the switch's controller and loader. Controllers and children are counted separately, so
 * index 0 and index 2 below refer to different lists.
 */
#include "views/Setting/vw_ButtonSettingSwitch.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonSettingSwitch* vw_ButtonSettingSwitch::CreateInstance() {
    return CreateView<vw_ButtonSettingSwitch>(PackageName, ResourceName);
}

void vw_ButtonSettingSwitch::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonSettingSwitch");
    state = bind.Controller(0);
    Image_1 = bind.Child<gui::GLoader>(2);
}

}  // namespace game::ui
