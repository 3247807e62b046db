/*
 * Binds the text of BtnProtocol from child 0. It is built like vw_BtnConceal but registered as a
 * class of its own.
 */
#include "views/loading/vw_BtnProtocol.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnProtocol* vw_BtnProtocol::CreateInstance() {
    return CreateView<vw_BtnProtocol>(PackageName, ResourceName);
}

void vw_BtnProtocol::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_BtnProtocol");
    btnProtocol = bind.Child<gui::GTextField>(0);
}

}  // namespace game::ui
