#pragma once
// A progress bar: a component with a value between min and max.
#include "platform/gui/GComponent.h"
#include "platform/tween/Tween.h"

namespace gui {

class GProgressBar : public GComponent {
public:
    double value() const { return value_; }
    void SetValue(double value) { value_ = value; }
    double min() const { return min_; }
    void SetMin(double min) { min_ = min; }
    double max() const { return max_; }
    void SetMax(double max) { max_ = max; }
    // The value's place between min and max, from 0 to 1 (0 when the range is empty).
    double percent() const;

    // Moves the value to `value` over `duration` seconds (a tween on this bar, linear). An earlier
    // value tween of the bar is killed first.
    tween::Tween TweenValue(double value, float duration);

private:
    double value_ = 0;
    double min_ = 0;
    double max_ = 100;
    tween::Tween valueTween_;
};

}  // namespace gui
