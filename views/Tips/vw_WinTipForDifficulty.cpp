/*
 * Binds the difficulty tip's button, texts and transitions. Children 0 to 2 have no field.
 */
#include "views/Tips/vw_WinTipForDifficulty.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_WinTipForDifficulty* vw_WinTipForDifficulty::CreateInstance() {
    return CreateView<vw_WinTipForDifficulty>(PackageName, ResourceName);
}

void vw_WinTipForDifficulty::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_WinTipForDifficulty");
    ButtonOK = bind.Child<gui::GButton>(3);
    // Both texts are GTextField, so exchanging children 4 and 5 would swap them with nothing
    // logged.
    TextReLife = bind.Child<gui::GTextField>(4);
    TextProp = bind.Child<gui::GTextField>(5);
    appear = bind.Transition(0);
    t1 = bind.Transition(1);
}

}  // namespace game::ui
