/*
 * Binds the loader of the head icon. vw_SetContent reaches it through comHead, which is null if
 * this class was not registered.
 */
#include "views/Setting/vw_SettingHeadIcon.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_SettingHeadIcon* vw_SettingHeadIcon::CreateInstance() {
    return CreateView<vw_SettingHeadIcon>(PackageName, ResourceName);
}

void vw_SettingHeadIcon::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_SettingHeadIcon");
    Image = bind.Child<gui::GLoader>(0);
}

}  // namespace game::ui
