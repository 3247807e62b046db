/*
 * Creates the view and binds controller 0 and child 0, two separate lookups that happen to share
 * an index.
 */
#include "views/A_Common/vw_flyRed.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_flyRed* vw_flyRed::CreateInstance() { return CreateView<vw_flyRed>(PackageName, ResourceName); }

void vw_flyRed::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_flyRed");
    type = bind.Controller(0);
    img_png = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
