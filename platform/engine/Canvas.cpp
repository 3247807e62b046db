/*
 * Computes how many screen pixels one UI unit takes and sizes a root canvas from it, reading the
 * current Screen size on each call.
 */
#include "platform/engine/Canvas.h"

#include <cmath>

#include "platform/engine/Screen.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    if (name == "Default") return 0;
    if (name == "UI") return 5;
    return -1;
}

float CanvasScaler::ScaleFactor() const {
    // Other modes, or a reference size that is not positive, mean one pixel per unit.
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize || referenceWidth <= 0 || referenceHeight <= 0) return 1;
    const float w = static_cast<float>(Screen::width()) / referenceWidth;
    const float h = static_cast<float>(Screen::height()) / referenceHeight;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::fmin(w, h);
        case ScreenMatchMode::Shrink: return std::fmax(w, h);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Interpolated in log space, as the engine does, so 0.5 lies halfway between the two fits.
    const float m = std::fmin(1.f, std::fmax(0.f, matchWidthOrHeight));
    // With w 4, h 1 and m 0.5 the logs 2 and 0 average to 1, which gives 2.
    return std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
}

void FitRootCanvas(RectTransform& rect, const CanvasScaler* scaler) {
    const float factor = scaler ? scaler->ScaleFactor() : 1.f;
    rect.width = static_cast<float>(Screen::width()) / factor;
    rect.height = static_cast<float>(Screen::height()) / factor;
}

}  // namespace engine
