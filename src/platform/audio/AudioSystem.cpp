/*
 * Turns each frame's unscaled time into a whole number of audio frames and sends them through the
 * mixer to the sinks.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace platform {

void AudioSystem::OnPhase(Phase phase, World& world) {
    if (phase == Phase::Loads) Pull(world.clock().unscaledDeltaTime);
}

AudioSink& AudioSystem::AddSink(std::unique_ptr<AudioSink> sink) {
    sinks_.push_back(std::move(sink));
    return *sinks_.back();
}

void AudioSystem::Pull(double seconds) {
    owedFrames_ += seconds * kAudioRate;
    // Only whole frames are mixed: 1/144 s is 333.33 frames, so 333 go out and 0.33 stays owed,
    // which keeps the rounding from adding up to drift.
    const int frames = static_cast<int>(std::floor(owedFrames_));
    if (frames <= 0) return;
    owedFrames_ -= frames;
    const bool heard = std::any_of(sinks_.begin(), sinks_.end(), [](const auto& sink) { return sink->listens(); });
    if (!heard) {
        mixer_.Advance(frames);
        for (const auto& sink : sinks_) sink->Write(nullptr, frames);
        return;
    }
    block_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_.Mix(block_.data(), frames);
    for (const auto& sink : sinks_) sink->Write(block_.data(), frames);
}

}  // namespace platform
