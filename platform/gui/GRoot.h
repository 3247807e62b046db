#pragma once
// The root of the UI tree. It carries the content scale: the design size and match mode give a scale
// from the screen size (engine::Screen), and the root's own size is the screen divided by that
// scale, its logical size. Global coordinates are screen pixels.
//   MatchWidthOrHeight (0): the smaller of the width and height ratios
//   MatchWidth (1): screen width / design width (logical width = design width)
//   MatchHeight (2): screen height / design height
#include "platform/gui/GComponent.h"

namespace gui {

enum class ScreenMatchMode { MatchWidthOrHeight = 0, MatchWidth = 1, MatchHeight = 2 };

class GRoot : public GComponent {
public:
    // Made on first use, and made again after the root has been disposed.
    static GRoot* inst();

    GRoot();

    // Design sizes below 1 are refused (logged, unchanged).
    void SetContentScaleFactor(int designWidth, int designHeight, ScreenMatchMode mode);
    // Recomputes the scale and size from the current screen size.
    void ApplyContentScaleFactor();
    float contentScaleFactor() const { return scaleX(); }
    int designWidth() const { return designWidth_; }
    int designHeight() const { return designHeight_; }
    ScreenMatchMode matchMode() const { return matchMode_; }

private:
    int designWidth_ = 0;  // 0: no design size, scale 1
    int designHeight_ = 0;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace gui
