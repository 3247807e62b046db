/*
 * Creates the view and binds a GLoader3D from child index 0; vw_videoLoadingEffectContainer nests
 * this view as its effect member.
 */
#include "views/A_Common/vw_effectContainer.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_effectContainer* vw_effectContainer::CreateInstance() {
    return CreateView<vw_effectContainer>(PackageName, ResourceName);
}

void vw_effectContainer::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_effectContainer");
    effectContent = bind.Child<gui::GLoader3D>(0);
}

}  // namespace game::ui
