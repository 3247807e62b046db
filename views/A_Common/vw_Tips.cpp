/*
 * Creates the view and, after base construction, binds an image, a rich text field and the
 * transition at index 0.
 */
#include "views/A_Common/vw_Tips.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_Tips* vw_Tips::CreateInstance() { return CreateView<vw_Tips>(PackageName, ResourceName); }

void vw_Tips::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_Tips");
    imgNotice = bind.Child<gui::GImage>(0);
    txtNotice = bind.Child<gui::GRichTextField>(1);
    t0 = bind.Transition(0);
}

}  // namespace game::ui
