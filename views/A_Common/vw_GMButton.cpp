/*
 * Creates a button view and, after the button base has constructed itself, binds its graph from
 * child index 0.
 */
#include "views/A_Common/vw_GMButton.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_GMButton* vw_GMButton::CreateInstance() { return CreateView<vw_GMButton>(PackageName, ResourceName); }

void vw_GMButton::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_GMButton");
    png_icon = bind.Child<gui::GGraph>(0);
}

}  // namespace game::ui
