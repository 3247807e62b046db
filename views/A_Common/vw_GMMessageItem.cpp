/*
 * Creates a view with two text fields, taken from child indices 1 and 2 once the base construction
 * step has run.
 */
#include "views/A_Common/vw_GMMessageItem.h"

#include "views/ViewBinding.h"

namespace game::ui {

vw_GMMessageItem* vw_GMMessageItem::CreateInstance() {
    return CreateView<vw_GMMessageItem>(PackageName, ResourceName);
}

void vw_GMMessageItem::OnConstruct() {
    gui::GComponent::OnConstruct();
    ViewBinder bind(*this, "vw_GMMessageItem");
    t_key = bind.Child<gui::GTextField>(1);
    t_value = bind.Child<gui::GTextField>(2);
}

}  // namespace game::ui
