/*
 * Binds the background, the rich text and the button of the loading tip. Child 1 has no field,
 * which is why the indexes jump from 0 to 2.
 */
#include "views/loading/vw_LoadingtipsTmp.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_LoadingtipsTmp* vw_LoadingtipsTmp::CreateInstance() {
    return CreateView<vw_LoadingtipsTmp>(PackageName, ResourceName);
}

void vw_LoadingtipsTmp::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_LoadingtipsTmp");
    bg = bind.Child<gui::GImage>(0);
    t_value = bind.Child<gui::GRichTextField>(2);
    btn_sure = bind.Child<vw_BtnLoadingComKnow>(3);
}

}  // namespace game::ui
