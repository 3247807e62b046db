/*
 * Binds the text of BtnConceal from child 0. The view is a plain GComponent, so its base call
 * differs from the button views.
 */
#include "views/loading/vw_BtnConceal.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnConceal* vw_BtnConceal::CreateInstance() {
    return CreateView<vw_BtnConceal>(PackageName, ResourceName);
}

void vw_BtnConceal::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_BtnConceal");
    btnConceal = bind.Child<gui::GTextField>(0);
}

}  // namespace game::ui
