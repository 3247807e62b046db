/*
 * Creates an outer view whose single bound child, a vw_winTipCashAlipayContent, holds the buttons,
 * the text and the transition.
 */
#include "views/A_Common/vw_winTipCashAlipay.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winTipCashAlipay* vw_winTipCashAlipay::CreateInstance() {
    return CreateView<vw_winTipCashAlipay>(PackageName, ResourceName);
}

void vw_winTipCashAlipay::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winTipCashAlipay");
    content = bind.Child<vw_winTipCashAlipayContent>(0);
}

}  // namespace game::ui
