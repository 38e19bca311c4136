/*
 * Builds one stereo block in stages: players add themselves to the block of their kind, each
 * kind's gain scales its block into the output, and the master level and a soft limiter finish it.
 * When nothing is to be heard, Advance moves the players on by the same number of frames instead.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Below the knee the sound passes unchanged; above it the level bends smoothly towards 1.
float Limit(float x) {
    constexpr float kKnee = 0.8f;
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    // An input of 1.0 gives over = 1 and tanh 0.76, so it leaves at about 0.95; the slope at the
    // knee is 1, which leaves no corner there.
    const float over = (magnitude - kKnee) / (1.0f - kKnee);
    const float bent = kKnee + (1.0f - kKnee) * std::tanh(over);
    return std::copysign(bent, x);
}
}  // namespace

AudioPlayer& Mixer::AddPlayer(std::string name, SoundKind kind) { return players_.emplace_back(std::move(name), kind); }

void Mixer::SetKindGain(SoundKind kind, float gain) {
    gains_[static_cast<std::size_t>(kind)] = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::Advance(int frames) {
    for (AudioPlayer& player : players_) player.Skip(frames);
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    // Each kind is summed on its own, then added at its gain.
    for (std::size_t kind = 0; kind < gains_.size(); ++kind) {
        kindBlock_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        for (AudioPlayer& player : players_) {
            if (static_cast<std::size_t>(player.kind()) == kind) player.MixInto(kindBlock_.data(), frames);
        }
        // The gain glides across the block and lands on its target at the last frame, so a change
        // makes no step.
        const float from = appliedGains_[kind], step = (gains_[kind] - from) / static_cast<float>(frames);
        for (int i = 0; i < frames; ++i) {
            const float gain = from + step * static_cast<float>(i + 1);
            out[2 * i] += kindBlock_[2 * i] * gain;
            out[2 * i + 1] += kindBlock_[2 * i + 1] * gain;
        }
        appliedGains_[kind] = gains_[kind];
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = Limit(out[i] * master_);
}

}  // namespace platform
