#pragma once
// Binding a window's buttons in AddEvent and unbinding the same ones in RemoveEvent from one list.
#include "platform/gui/Events.h"

namespace game {

// Adds handler to button's clicks (add) or removes it; a button the view lacks is skipped.
template <class Button>
void ListenClick(Button* button, gui::EventCallback0 handler, bool add) {
    if (!button) return;
    if (add) {
        button->onClick().Add(handler);
    } else {
        button->onClick().Remove(handler);
    }
}

}  // namespace game
