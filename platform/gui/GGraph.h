#pragma once
// A drawn shape. An empty graph (no shape) is still a sized, touchable area.
#include "platform/gui/GObject.h"

namespace gui {

enum class ShapeType { Empty, Rect };

class GGraph : public GObject {
public:
    // Sizes the graph and makes it a rectangle with that outline and fill.
    void DrawRect(float width, float height, int lineSize, const Color& lineColor, const Color& fillColor);
    ShapeType shape() const { return shape_; }
    void SetShape(ShapeType shape) { shape_ = shape; }
    // The fill colour.
    const Color& color() const { return fillColor_; }
    void SetColor(const Color& color) { fillColor_ = color; }
    int lineSize() const { return lineSize_; }
    const Color& lineColor() const { return lineColor_; }

private:
    ShapeType shape_ = ShapeType::Empty;
    int lineSize_ = 0;
    Color lineColor_ = Color::Black();
    Color fillColor_ = Color::White();
};

}  // namespace gui
