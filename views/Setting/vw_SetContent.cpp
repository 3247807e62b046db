/*
 * Binds the members of the settings panel by child position. The indexes have gaps, such as 4 and
 * 12, where a child has no field, so adding or removing a child in the package shifts every later
 * index.
 */
#include "views/Setting/vw_SetContent.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_SetContent* vw_SetContent::CreateInstance() {
    return CreateView<vw_SetContent>(PackageName, ResourceName);
}

void vw_SetContent::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_SetContent");
    btnClose = bind.Child<vw_ButtonCloseGreen>(3);
    comHead = bind.Child<vw_SettingHeadIcon>(5);
    btnSound = bind.Child<vw_ButtonSettingSwitch>(6);
    btnMusic = bind.Child<vw_ButtonSettingSwitch>(7);
    tfCopy = bind.Child<vw_ComCopy2>(8);
    tfName = bind.Child<gui::GTextField>(9);
    tfGameId = bind.Child<gui::GTextField>(10);
    tfID = bind.Child<gui::GTextField>(11);
    btnConceal = bind.Child<gui::GButton>(13);
    btnProtocol = bind.Child<gui::GButton>(14);
    // Both buttons share one class, so exchanging children 19 and 20 would swap them with nothing
    // logged.
    btn_unregister = bind.Child<vw_btnUnregister>(19);
    btn_feedback = bind.Child<vw_btnUnregister>(20);
    tfTotal = bind.Child<gui::GTextField>(27);
    tfRoi = bind.Child<gui::GTextField>(28);
    tfRoi2 = bind.Child<gui::GTextField>(29);
    tfRoi3 = bind.Child<gui::GTextField>(30);
    Bottom = bind.Child<gui::GGroup>(31);
    btnGM = bind.Child<gui::GGraph>(32);
    // Transitions have their own numbering, apart from the children above.
    appear = bind.Transition(0);
}

}  // namespace game::ui
