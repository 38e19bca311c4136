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
    const float over = (magnitude - kKnee) / (1.0f - kKnee);
    const float bent = kKnee + (1.0f - kKnee) * std::tanh(over);
    return std::copysign(bent, x);
}
}  // namespace

AudioPlayer& Mixer::AddPlayer(std::string name) { return players_.emplace_back(std::move(name)); }

void Mixer::Advance(int frames) {
    for (AudioPlayer& player : players_) player.Skip(frames);
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (AudioPlayer& player : players_) player.MixInto(out, frames);
    for (int i = 0; i < 2 * frames; ++i) out[i] = Limit(out[i] * master_);
}

}  // namespace platform
