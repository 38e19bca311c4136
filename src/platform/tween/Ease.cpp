/*
 * Turns a tween's linear progress into eased progress. EaseValue is the way in: it pins both ends
 * and hands Curve only values strictly between 0 and 1, a range the formulas rely on. Results are
 * not clamped, so the Back and Elastic curves leave 0 to 1 on the way.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace platform {
namespace {

constexpr float kBack = 1.70158f;             // the classic overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1 - Power(1 - t, n); }
// Both halves meet at 0.5: the factor 2^(n-1) scales the first, and the second mirrors it. For n =
// 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int n) { return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2; }

// Four parabolas joined where each reaches 1. As n is d squared, the first gets there at t = 1/d;
// the later ones dip to 0.75, 0.9375 and 0.984375, and the last is back at 1 when t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    using std::cos;
    using std::pow;
    using std::sin;
    using std::sqrt;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InSine: return 1 - cos(t * kPi / 2);
        case Ease::OutSine: return sin(t * kPi / 2);
        case Ease::InOutSine: return -(cos(kPi * t) - 1) / 2;
        // At t = 0 this would give 2^-10, about 0.001, not 0; the pinning in EaseValue hides that
        // small step.
        case Ease::InExpo: return pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo: return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        // The root needs t no greater than 1, which EaseValue ensures.
        case Ease::InCirc: return 1 - sqrt(1 - t * t);
        case Ease::OutCirc: return sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - sqrt(1 - 4 * t * t)) / 2 : (sqrt(1 - Power(-2 * t + 2, 2)) + 1) / 2;
        // Dips below zero first: t = 0.5 gives about -0.088.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * Power(t - 1, 3) + kBack * Power(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Power(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (Power(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: return -pow(2.0f, 10 * t - 10) * sin((10 * t - 10.75f) * kElastic);
        // A sine of period 0.3 that fades around 1; t = 0.15 overshoots to about 1.35.
        case Ease::OutElastic: return pow(2.0f, -10 * t) * sin((10 * t - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half plays a whole bounce at half height, the first one reversed.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;  // an out-of-range value cast to Ease moves linearly rather than not at all
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Outside (0, 1) the curves are pinned, so a tween always starts and lands exactly.
    if (!(t > 0)) return 0;  // also catches NaN
    // Positive infinity ends here too.
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace platform
