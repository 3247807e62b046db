/*
 * Creates the view and binds an image and a nested vw_effectContainer.
 */
#include "views/A_Common/vw_videoLoadingEffectContainer.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_videoLoadingEffectContainer* vw_videoLoadingEffectContainer::CreateInstance() {
    return CreateView<vw_videoLoadingEffectContainer>(PackageName, ResourceName);
}

void vw_videoLoadingEffectContainer::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_videoLoadingEffectContainer");
    // Here t1 is an image child, whereas in the finger views t1 is a transition.
    t1 = bind.Child<gui::GImage>(0);
    effect = bind.Child<vw_effectContainer>(1);
}

}  // namespace game::ui
