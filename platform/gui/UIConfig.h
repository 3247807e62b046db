#pragma once
// Toolkit-wide settings.
#include <string>

namespace gui {

struct UIConfig {
    // The font of every text that names none.
    static std::string defaultFont;
};

}  // namespace gui
