/*
 * Makes tile views and finds their two parts. The package's component is preferred and a
 * hand-built button with the same child order replaces it, so the lookups by position work on
 * both.
 */
#include "gameplay/board/ItemIcon.h"

#include "gameplay/board/MapSetting.h"
#include "platform/gui/GButton.h"
#include "platform/gui/GImage.h"
#include "platform/gui/GLoader.h"
#include "platform/gui/UIPackage.h"

namespace game::board {

gui::GButton* CreateItemIcon() {
    if (gui::UIPackage* package = gui::UIPackage::GetByName("GameScene");
        package && package->GetItemByName("ItemIcon")) {
        if (gui::GObject* made = package->CreateObject("ItemIcon")) {
            if (auto* button = made->As<gui::GButton>()) return button;
            // An object that is no button can't be used, so it is disposed before the fallback is
            // built.
            made->Dispose();
        }
    }
    // As in the package: the button takes the taps, its two parts none.
    auto* view = gui::New<gui::GButton>();
    view->SetName("ItemIcon");
    view->SetSize(kBlock, kBlock);
    auto* back = gui::New<gui::GImage>();
    back->SetName("back");
    back->SetSize(kBlock, kBlock);
    back->SetTouchable(false);
    // The order of adding matters: back becomes child 0 and image child 1, where IconBack and
    // IconImage look.
    view->AddChild(back);
    auto* image = gui::New<gui::GLoader>();
    image->SetName("image");
    image->SetSize(kBlock, kBlock);
    image->SetTouchable(false);
    view->AddChild(image);
    return view;
}

gui::GImage* IconBack(gui::GObject* view) {
    // A null view, a missing child or a child of another type all end in nullptr.
    auto* component = view ? view->As<gui::GComponent>() : nullptr;
    gui::GObject* child = component ? component->GetChildAt(0) : nullptr;
    return child ? child->As<gui::GImage>() : nullptr;
}

gui::GLoader* IconImage(gui::GObject* view) {
    auto* component = view ? view->As<gui::GComponent>() : nullptr;
    gui::GObject* child = component ? component->GetChildAt(1) : nullptr;
    return child ? child->As<gui::GLoader>() : nullptr;
}

}  // namespace game::board
