/*
 * Creates the button view through CreateView and, after the base construction step, stores
 * controller 0 in c1.
 */
#include "views/loading/vw_agree1.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_agree1* vw_agree1::CreateInstance() { return CreateView<vw_agree1>(PackageName, ResourceName); }

void vw_agree1::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_agree1");
    c1 = bind.Controller(0);
}

}  // namespace game::ui
