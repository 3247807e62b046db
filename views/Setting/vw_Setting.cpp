/*
 * Binds the settings panel as child 0. It needs SettingBinder to have run, or the cast to
 * vw_SetContent fails.
 */
#include "views/Setting/vw_Setting.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_Setting* vw_Setting::CreateInstance() { return CreateView<vw_Setting>(PackageName, ResourceName); }

void vw_Setting::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_Setting");
    comContent = bind.Child<vw_SetContent>(0);
}

}  // namespace game::ui
