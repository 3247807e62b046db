#pragma once
// A picture from a package; the stand-in keeps its tint.
#include "platform/gui/GObject.h"

namespace gui {

class GImage : public GObject {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

private:
    Color color_;
};

}  // namespace gui
