#pragma once
// Easing curves: how a tween spreads its way from start to end over its duration.
namespace platform {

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
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for t in [0, 1] (t is clamped). Exactly 0 at t = 0 and exactly 1 at t = 1,
// so a finished tween lands on its target; back and elastic curves overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace platform
