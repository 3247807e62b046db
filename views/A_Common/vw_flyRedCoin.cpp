/*
 * Creates a view composed of three other generated views, bound from children 0 to 2, whose own
 * fields are reached through these members.
 */
#include "views/A_Common/vw_flyRedCoin.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_flyRedCoin* vw_flyRedCoin::CreateInstance() {
    return CreateView<vw_flyRedCoin>(PackageName, ResourceName);
}

void vw_flyRedCoin::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_flyRedCoin");
    mainCashComp = bind.Child<vw_MainCashRedComp>(0);
    CompWechat = bind.Child<vw_DiamondComp>(1);
    ButtonHead = bind.Child<vw_MainHeadIcon>(2);
}

}  // namespace game::ui
