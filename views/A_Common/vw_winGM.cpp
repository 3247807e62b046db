/*
 * Creates the view and binds two vw_GMButton children, a list, a text input and a text field;
 * child index 3 has no field here.
 */
#include "views/A_Common/vw_winGM.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winGM* vw_winGM::CreateInstance() { return CreateView<vw_winGM>(PackageName, ResourceName); }

void vw_winGM::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winGM");
    btn_close = bind.Child<vw_GMButton>(0);
    List = bind.Child<gui::GList>(1);
    btnInstructions = bind.Child<vw_GMButton>(2);
    TextInstructions = bind.Child<gui::GTextInput>(4);
    blockType = bind.Child<gui::GTextField>(5);
}

}  // namespace game::ui
