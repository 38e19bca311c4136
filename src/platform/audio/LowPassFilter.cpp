#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace platform {

void LowPassFilter::SetEnabled(bool enabled) {
    // A filter switched on starts from rest, so an old tail does not ring into the new sound.
    if (enabled && !enabled_) state_[0] = state_[1] = State{};
    enabled_ = enabled;
}

void LowPassFilter::SetCutoff(float hertz) {
    cutoff_ = hertz;
    Recalculate();
}

void LowPassFilter::SetResonance(float q) {
    q_ = std::max(q, 0.1f);
    Recalculate();
}

void LowPassFilter::Recalculate() {
    // The cutoff is kept below the Nyquist frequency, where the biquad would become unstable.
    const float nyquistSafe = 0.49f * kAudioRate;
    const float f = std::clamp(cutoff_, 10.0f, nyquistSafe);
    const float w0 = 2.0f * std::numbers::pi_v<float> * f / kAudioRate;
    const float alpha = std::sin(w0) / (2.0f * q_);
    const float cosw = std::cos(w0);
    const float a0 = 1.0f + alpha;
    b0_ = (1.0f - cosw) * 0.5f / a0;
    b1_ = (1.0f - cosw) / a0;
    b2_ = b0_;
    a1_ = -2.0f * cosw / a0;
    a2_ = (1.0f - alpha) / a0;
}

}  // namespace platform
