/*
 * Works out how full a progress bar is and animates its value with one tween at a time.
 */
#include "platform/gui/GProgressBar.h"

#include <algorithm>

namespace gui {

double GProgressBar::percent() const {
    if (max_ <= min_) return 0;
    // With min 20, max 120 and value 45 this gives 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

tween::Tween GProgressBar::TweenValue(double value, float duration) {
    valueTween_.Kill();
    valueTween_ = tween::To([this] { return static_cast<float>(value_); }, [this](float v) { value_ = v; },
                            static_cast<float>(value), duration)
                      .SetEase(tween::Ease::Linear)
                      .SetTarget(this, LifeToken());
    return valueTween_;
}

}  // namespace gui
