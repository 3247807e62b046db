/*
 * Creates the view that vw_winTipCashAlipay nests as content, and binds two button views, a rich
 * text field and a transition by index; child index 1 gets no field.
 */
#include "views/A_Common/vw_winTipCashAlipayContent.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winTipCashAlipayContent* vw_winTipCashAlipayContent::CreateInstance() {
    return CreateView<vw_winTipCashAlipayContent>(PackageName, ResourceName);
}

void vw_winTipCashAlipayContent::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winTipCashAlipayContent");
    btn_close = bind.Child<vw_ButtonCloseGreen>(0);
    t_value = bind.Child<gui::GRichTextField>(2);
    ButtonGoon = bind.Child<vw_ButtonBackgroundAndIconTemplate>(3);
    appear = bind.Transition(0);
}

}  // namespace game::ui
