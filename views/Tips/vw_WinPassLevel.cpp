/*
 * Binds the effect container as child 0. Its class comes from A_Common, so TipsBinder alone does
 * not register it.
 */
#include "views/Tips/vw_WinPassLevel.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_WinPassLevel* vw_WinPassLevel::CreateInstance() {
    return CreateView<vw_WinPassLevel>(PackageName, ResourceName);
}

void vw_WinPassLevel::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_WinPassLevel");
    effect = bind.Child<vw_effectContainer>(0);
}

}  // namespace game::ui
