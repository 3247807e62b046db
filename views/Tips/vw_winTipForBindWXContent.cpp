/*
 * Binds the content of the tip by child position, skipping 0, 1 and 3 to 5. The two buttons are
 * cast to view classes of this package, so TipsBinder must have run first.
 */
#include "views/Tips/vw_winTipForBindWXContent.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_winTipForBindWXContent* vw_winTipForBindWXContent::CreateInstance() {
    return CreateView<vw_winTipForBindWXContent>(PackageName, ResourceName);
}

void vw_winTipForBindWXContent::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_winTipForBindWXContent");
    btn_close = bind.Child<vw_BtnClose_tip>(2);
    t_cash = bind.Child<gui::GTextField>(6);
    t_desc = bind.Child<gui::GTextField>(7);
    btn_bindWX = bind.Child<vw_BtnReBindWX>(8);
    appear = bind.Transition(0);
}

}  // namespace game::ui
