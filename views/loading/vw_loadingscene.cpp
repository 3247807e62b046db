/*
 * Creates the loading screen view and fills its member pointers by number once the base
 * OnConstruct has run.
 */
#include "views/loading/vw_loadingscene.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_loadingscene* vw_loadingscene::CreateInstance() {
    return CreateView<vw_loadingscene>(PackageName, ResourceName);
}

void vw_loadingscene::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_loadingscene");
    c1 = bind.Controller(0);
    // The numbers are child positions, so they must follow the component's layout; gaps such as 6
    // and 9 are children without a member.
    loadingProg = bind.Child<gui::GProgressBar>(2);
    tfProgress = bind.Child<gui::GTextField>(3);
    boxProgress = bind.Child<gui::GGroup>(4);
    txt_prog = bind.Child<gui::GTextField>(5);
    btnLogin = bind.Child<gui::GButton>(7);
    btnSelect1 = bind.Child<vw_agree1>(8);
    btnProtocol = bind.Child<vw_BtnProtocol>(10);
    btnConceal = bind.Child<vw_BtnConceal>(12);
    loadingSlider = bind.Child<vw_effectContainer>(15);
}

}  // namespace game::ui
