/*
 * Turns the graph into a rectangle, setting size, shape, outline and fill together; a negative
 * line size counts as 0.
 */
#include "platform/gui/GGraph.h"

namespace gui {

void GGraph::DrawRect(float width, float height, int lineSize, const Color& lineColor,
                      const Color& fillColor) {
    SetSize(width, height);
    shape_ = ShapeType::Rect;
    lineSize_ = lineSize < 0 ? 0 : lineSize;
    lineColor_ = lineColor;
    fillColor_ = fillColor;
}

}  // namespace gui
