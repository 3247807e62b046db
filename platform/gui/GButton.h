#pragma once
// A button: a component with a title, an icon and a selected state. A child named "title" (a text)
// shows the title and one named "icon" (a loader) the icon.
#include <string>

#include "platform/gui/GComponent.h"

namespace gui {

class GButton : public GComponent {
public:
    GButton();

    const std::string& title() const { return title_; }
    void SetTitle(std::string title);
    const std::string& icon() const { return icon_; }
    void SetIcon(std::string icon);
    bool selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }

private:
    std::string title_;
    std::string icon_;
    bool selected_ = false;
};

}  // namespace gui
