/*
 * Creates the button and binds its controller, text and two nested views.
 */
#include "views/A_Common/vw_BtnLevelTurnTable.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_BtnLevelTurnTable* vw_BtnLevelTurnTable::CreateInstance() {
    return CreateView<vw_BtnLevelTurnTable>(PackageName, ResourceName);
}

void vw_BtnLevelTurnTable::OnConstruct() {
    gui::GButton::OnConstruct();
    ViewBinder bind(*this, "vw_BtnLevelTurnTable");
    // Controllers and children are counted separately, so index 0 here and on the next line don't
    // clash.
    guide = bind.Controller(0);
    effect = bind.Child<vw_effectContainer>(0);
    t_desc = bind.Child<gui::GTextField>(1);
    finger = bind.Child<vw_fingerSpecial>(2);
}

}  // namespace game::ui
