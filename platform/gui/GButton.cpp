/*
 * Stores a button's title and icon and passes each on to a child looked up by name at every set;
 * without a child of the fitting type, only the stored value changes.
 */
#include "platform/gui/GButton.h"

#include "platform/gui/GLoader.h"
#include "platform/gui/GTextField.h"

namespace gui {

GButton::GButton() { SetOpaque(true); }

void GButton::SetTitle(std::string title) {
    title_ = std::move(title);
    if (auto* text = GetChild("title"); text && text->As<GTextField>())
        text->As<GTextField>()->SetText(title_);
}

void GButton::SetIcon(std::string icon) {
    icon_ = std::move(icon);
    if (auto* loader = GetChild("icon"); loader && loader->As<GLoader>())
        loader->As<GLoader>()->SetURL(icon_);
}

}  // namespace gui
