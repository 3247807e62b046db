/*
 * Binds the window's one member, the content view at child 0, which holds the buttons, texts and
 * transition of the tip.
 */
#include "views/Tips/vw_winTipForBindWX.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winTipForBindWX* vw_winTipForBindWX::CreateInstance() {
    return CreateView<vw_winTipForBindWX>(PackageName, ResourceName);
}

void vw_winTipForBindWX::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winTipForBindWX");
    content = bind.Child<vw_winTipForBindWXContent>(0);
}

}  // namespace game::ui
