/*
 * Creates the component and binds one controller and two nested views.
 */
#include "views/A_Common/vw_CommonTipCashSuccess.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_CommonTipCashSuccess* vw_CommonTipCashSuccess::CreateInstance() {
    return CreateView<vw_CommonTipCashSuccess>(PackageName, ResourceName);
}

void vw_CommonTipCashSuccess::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_CommonTipCashSuccess");
    c1 = bind.Controller(0);
    // The two children have different view classes, so their indices can't be exchanged without
    // changing the types.
    wxComp = bind.Child<vw_tipCashSuccess>(0);
    alipayComp = bind.Child<vw_tipCashSuccessAlipay>(1);
}

}  // namespace game::ui
