/*
 * Creates a view shaped like vw_tipCashSuccess, with one text field at child index 3, but built
 * from a different resource.
 */
#include "views/A_Common/vw_tipCashSuccessAlipay.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_tipCashSuccessAlipay* vw_tipCashSuccessAlipay::CreateInstance() {
    return CreateView<vw_tipCashSuccessAlipay>(PackageName, ResourceName);
}

void vw_tipCashSuccessAlipay::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_tipCashSuccessAlipay");
    t_cashDesc = bind.Child<gui::GTextField>(3);
}

}  // namespace game::ui
