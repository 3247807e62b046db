#pragma once
// Easing curves: progress in [0, 1] to eased progress.
namespace tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
};

// The curve of every tween that names none: a gentle slow-down at the end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace tween
