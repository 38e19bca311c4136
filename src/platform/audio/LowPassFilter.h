#pragma once
// A resonant two-pole low-pass (a biquad) for a stereo stream. The cutoff may change every
// block, so a sweep is heard as a smooth closing and opening of the sound; switched off it
// passes the sound untouched.
namespace platform {

class LowPassFilter {
public:
    LowPassFilter() { SetCutoff(22000.0f); }

    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void SetCutoff(float hertz);
    float cutoff() const { return cutoff_; }
    void SetResonance(float q);
    float resonance() const { return q_; }

    // Filters one frame in place (left, right).
    void Process(float& left, float& right) {
        if (!enabled_) return;
        left = Run(left, state_[0]);
        right = Run(right, state_[1]);
    }

    // Filters one sample of a single stream (the left channel's memory).
    float ProcessMono(float x) { return enabled_ ? Run(x, state_[0]) : x; }

private:
    struct State {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    float Run(float x, State& s) const {
        const float y = b0_ * x + b1_ * s.x1 + b2_ * s.x2 - a1_ * s.y1 - a2_ * s.y2;
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        return y;
    }
    void Recalculate();

    bool enabled_ = false;
    float cutoff_ = 22000.0f;
    float q_ = 0.7071f;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    State state_[2];
};

}  // namespace platform
