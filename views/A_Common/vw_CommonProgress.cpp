/*
 * Creates the progress bar and binds its text field, which is child 3, the fourth in the list.
 */
#include "views/A_Common/vw_CommonProgress.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_CommonProgress* vw_CommonProgress::CreateInstance() {
    return CreateView<vw_CommonProgress>(PackageName, ResourceName);
}

void vw_CommonProgress::OnConstruct() {
    gui::GProgressBar::OnConstruct();
    ViewBinder bind(*this, "vw_CommonProgress");
    txt = bind.Child<gui::GTextField>(3);
}

}  // namespace game::ui
