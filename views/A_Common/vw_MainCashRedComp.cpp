/*
 * Creates the view and binds one controller, two children and one transition.
 */
#include "views/A_Common/vw_MainCashRedComp.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_MainCashRedComp* vw_MainCashRedComp::CreateInstance() {
    return CreateView<vw_MainCashRedComp>(PackageName, ResourceName);
}

void vw_MainCashRedComp::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_MainCashRedComp");
    cashTipState = bind.Controller(0);
    png_icon = bind.Child<gui::GImage>(1);
    // The child index jumps from 1 to 4; children 2 and 3 get no field.
    TextCoin = bind.Child<gui::GTextField>(4);
    t0 = bind.Transition(0);
}

}  // namespace game::ui
