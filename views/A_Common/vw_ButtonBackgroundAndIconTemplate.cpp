/*
 * Creates the button and binds its two loaders.
 */
#include "views/A_Common/vw_ButtonBackgroundAndIconTemplate.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_ButtonBackgroundAndIconTemplate* vw_ButtonBackgroundAndIconTemplate::CreateInstance() {
    return CreateView<vw_ButtonBackgroundAndIconTemplate>(PackageName, ResourceName);
}

void vw_ButtonBackgroundAndIconTemplate::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_ButtonBackgroundAndIconTemplate");
    // Both children are loaders, so swapped indices would still match by type and simply exchange
    // background and icon.
    Image_Background = bind.Child<gui::GLoader>(0);
    Image_Icon = bind.Child<gui::GLoader>(1);
}

}  // namespace game::ui
