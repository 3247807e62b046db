/*
 * Creates the view and binds one graph, child index 0, which is the single element this class
 * exposes to its users.
 */
#include "views/A_Common/vw_comEmptyContainer.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_comEmptyContainer* vw_comEmptyContainer::CreateInstance() {
    return CreateView<vw_comEmptyContainer>(PackageName, ResourceName);
}

void vw_comEmptyContainer::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_comEmptyContainer");
    png_icon = bind.Child<gui::GGraph>(0);
}

}  // namespace game::ui
