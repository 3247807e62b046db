/*
 * Creates the view and binds a close button view from child 0 and a list from child 2, passing
 * over child 1.
 */
#include "views/A_Common/vw_winGMMessage.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winGMMessage* vw_winGMMessage::CreateInstance() {
    return CreateView<vw_winGMMessage>(PackageName, ResourceName);
}

void vw_winGMMessage::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winGMMessage");
    btn_close = bind.Child<vw_BtnClose_Bule>(0);
    messageList = bind.Child<gui::GList>(2);
}

}  // namespace game::ui
