/*
 * Creates the progress bar by its item name and binds child 0 as an image after the base
 * construction.
 */
#include "views/A_Common/vw_Common_Progress_1.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_Common_Progress_1* vw_Common_Progress_1::CreateInstance() {
    return CreateView<vw_Common_Progress_1>(PackageName, ResourceName);
}

void vw_Common_Progress_1::OnConstruct() {
    gui::GProgressBar::OnConstruct();
    ViewBinder bind(*this, "vw_Common_Progress_1");
    bg = bind.Child<gui::GImage>(0);
}

}  // namespace game::ui
