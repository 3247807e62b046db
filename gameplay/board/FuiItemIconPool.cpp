/*
 * Keeps idle tile views on a stack: Get takes the newest usable one or makes a new one, and
 * Recycle resets a view and stores it.
 */
#include "gameplay/board/FuiItemIconPool.h"

#include "gameplay/board/ItemIcon.h"
#include "platform/gui/GButton.h"

namespace game {

gui::GButton* FuiItemIconPool::Get() {
    while (!objs.empty()) {
        gui::GButton* view = objs.back();
        objs.pop_back();
        // A view disposed while it waited is gone for good.
        if (view->IsDisposed()) continue;
        view->SetVisible(true);
        return view;
    }
    return board::CreateItemIcon();
}

void FuiItemIconPool::Recycle(gui::GButton* view) {
    if (!view || view->IsDisposed()) return;
    view->SetVisible(false);
    view->SetScale(1, 1);
    view->SetData({});
    view->SetTouchable(true);
    view->RemoveFromParent();
    // No check for duplicates: a view must be given back once per Get.
    objs.push_back(view);
}

}  // namespace game
