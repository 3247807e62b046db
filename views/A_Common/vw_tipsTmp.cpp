/*
 * Creates the view and binds a nested vw_ComTipComp, a rich text field and a transition; child
 * index 1 is left without a field.
 */
#include "views/A_Common/vw_tipsTmp.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_tipsTmp* vw_tipsTmp::CreateInstance() { return CreateView<vw_tipsTmp>(PackageName, ResourceName); }

void vw_tipsTmp::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_tipsTmp");
    tipComp = bind.Child<vw_ComTipComp>(0);
    t_value = bind.Child<gui::GRichTextField>(2);
    appear = bind.Transition(0);
}

}  // namespace game::ui
